#pragma once
// The pre-labels without their screens (QtCore only): the line as the pre-labels follow it,
// the layout check, the pre-label rows, the pieces list of a day, and the use case "plan and
// issue pre-labels" (by product, and numbered by quantity). Everything takes the database it
// runs on and a reporter for its questions and messages; the screens are thin views over it.

#include "data/variant.h"
#include "frame/reporter.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace velta::data {
class Database;
}

namespace velta::labels {
struct TEtiqueta;
class LabelOutcome;
}  // namespace velta::labels

namespace velta::prelabels {

// The fields of a conveyor line's row (sql::linhas()) the pre-labels follow.
struct LinhaPreEtiqueta {
    std::int64_t id = 0;             // ID_LINHA_PRODUCAO; 0 when the user has no line
    bool modoPecas = false;          // PRE_ETIQUETA_QTD_PRODUTOS = 1: planned by pieces lists
    bool idAlfanumerico = false;     // PRE_ETIQUETA_IDALFANUMERICO = 1: rows get an alphanumeric id
    bool usaQuantidade = false;      // UTILIZA_PRE_ETQ_QUANTIDADE = 1: numbered pre-labels offered
    data::Variant layoutProduto;     // ID_LAYOUT_PRE_ETQ_PRODUTO
    data::Variant layoutQuantidade;  // ID_LAYOUT_PRE_ETQ_QUANTIDADE

    // From the line row's fields by name (a null field counts as 0, no layout as null).
    static LinhaPreEtiqueta from(const std::function<data::Variant(const QString&)>& campo);
};

// The layout a pre-label request prints with.
struct LayoutPreEtiqueta {
    double idLayoutExp = 0;
    data::Variant idIdioma;
};

// The layout of that id when it exists and is active; otherwise none.
std::optional<LayoutPreEtiqueta> layoutAtivo(data::Database& db, const data::Variant& idLayout);
// What the user is told when it is not.
QString mensagemLayoutInativo(const data::Variant& idLayout);

// The label request of one pre-label: one label printed straight to the port, the pre-label's
// number in the box number field, qtdPC pieces.
labels::TEtiqueta pedidoPreEtiqueta(const LayoutPreEtiqueta& layout, const QString& porta,
                                    const data::Variant& empresa, int qtdPC, const QString& numero);

// One row of a product's pieces list: that many labels of that many pieces each.
struct LotePecas {
    data::Variant pecas;      // QUANTIDADE_PECAS
    data::Variant etiquetas;  // QUANTIDADE_ETIQUETAS
};

// A selected product of the plan. Count mode: gerar labels. Pieces mode: its pieces list.
struct ProdutoPlanejado {
    data::Variant sequencialProduto;
    data::Variant idFamilia;
    double gerar = 0;
    std::vector<LotePecas> lotes;
};

// The next pre-label identifier (its sequence).
double proximaPreEtiqueta(data::Database& db);
// Writes the pre-label row of identifier id for the product of the line (lote: the pieces row
// it comes from in pieces mode, none in count mode).
void inserirPreEtiqueta(data::Database& db, double id, const LinhaPreEtiqueta& linha,
                        const ProdutoPlanejado& produto, const LotePecas* lote);
// Both: a new pre-label row; its identifier.
double gerarPreEtiqueta(data::Database& db, const LinhaPreEtiqueta& linha, const ProdutoPlanejado& produto,
                        const LotePecas* lote);

// The pieces list of a product for a day, before it is shown: a day without rows (diaSemLinhas)
// starts from the product's latest earlier day with label counts 0; the product's other days
// get label count 0. True when rows were copied (the list must be read again).
bool prepararPecasDoDia(data::Database& db, std::int64_t sequencialProduto, const data::DateTime& dia,
                        bool diaSemLinhas);
// A fresh key of a pieces row (every post takes one).
double novaChavePecas(data::Database& db);

// What the next print would send for a pre-label, with its real data, keeping nothing: the
// label engine's expansion of the line's layout at the workstation's printer resolution, no
// request, no printer. A product's pre-label row is written inside a transaction that is rolled
// back (under a savepoint when one is open), numbered with the value the sequence would give next,
// read without taking it. In pieces mode the product's first pieces row gives the pieces.
// Raises labels::LayoutError (an inactive layout: mensagemLayoutInativo) or data::Error.
struct PreviaPreEtiqueta {
    QStringList programas;
    QString resolucao;  // the workstation's printer resolution code
    QString descricao;  // the layout's
};
PreviaPreEtiqueta previaPreEtiquetaProduto(data::Database& db, const LinhaPreEtiqueta& linha,
                                           const ProdutoPlanejado& produto);
// A numbered pre-label (numero, of gerar pieces) with the line's quantity layout.
PreviaPreEtiqueta previaPreEtiquetaNumerada(data::Database& db, const LinhaPreEtiqueta& linha, int numero,
                                            int gerar);

// How many labels a product of the plan makes on that line: its "Gerar" in count mode, the label
// counts of its pieces list in pieces mode (nothing below zero).
int etiquetasPlanejadas(const LinhaPreEtiqueta& linha, const ProdutoPlanejado& produto);

// How far the runs of one print command are: labels handed over, labels printed, and labels
// whose request ended without a print (not confirmed or not printed). Printing goes on while
// impressas + semImpressao < entregues.
struct AndamentoImpressao {
    int entregues = 0;
    int impressas = 0;
    int semImpressao = 0;
    bool emCurso() const { return impressas + semImpressao < entregues; }
};

// Numbers as ascending ranges with their count: "101-103, 105 (4)".
QString faixasDeNumeros(std::vector<std::int64_t> numeros);

// "Plan and issue pre-labels" of one line to one printer port. The screen hands every request
// over and goes on at once: printing is never waited for, and no pre-label row handed over is
// ever removed because of the printer. The runs' requests are followed on the thread's event loop
// (the screen's): as requests end, the user learns which numbers were sent but not confirmed
// (which printer, why: to be checked on it) and which were not printed (why: to be printed again
// by number), as number ranges with their count; when a run with such labels has ended, how many
// were handed over, printed, not confirmed and not printed. Several runs may be followed at once;
// the object must outlive them (the screens keep theirs), and one destroyed before its runs end
// logs what it could not tell.
class EmissaoPreEtiquetas {
  public:
    EmissaoPreEtiquetas(data::Database& db, frame::Reporter& reporter, LinhaPreEtiqueta linha, QString porta);
    ~EmissaoPreEtiquetas();
    EmissaoPreEtiquetas(const EmissaoPreEtiquetas&) = delete;
    EmissaoPreEtiquetas& operator=(const EmissaoPreEtiquetas&) = delete;

    // Asks whether to send the plan's etiquetas labels to the printer, naming the port and the
    // count beside the question; false when the user says no.
    bool confirmar(std::int64_t etiquetas);
    // One print command: entregar hands the plan over (emitirProduto, emitirNumerada) and the run
    // is followed from then on. "Impressão finalizada" says every request was handed over (not
    // that the labels are out). An abort of entregar (data::SilentAbort, after its own message)
    // ends the hand-over there and is raised again; a failure (data::Error) too. Rows whose
    // request was never handed over (an insert cut half-way) are removed before it returns.
    void executar(const std::function<void()>& entregar);
    // Issues the pre-labels of one product: each label is a new pre-label row and one label
    // request. The line's product layout must be active: otherwise the user is warned and
    // data::SilentAbort ends the whole run. impressas(n) tells how many labels of the product
    // were handed over: after each label in count mode, once with the total in pieces mode; when
    // the run has ended and some of them were not printed, once more with those printed.
    void emitirProduto(const ProdutoPlanejado& produto, const std::function<void(double)>& impressas);
    // Numbered pre-labels (no pre-label row): one request of gerar pieces numbered numero with
    // the line's quantity layout, followed as the others. False when it was not handed over (an
    // inactive layout warns the user first).
    bool emitirNumerada(int numero, int gerar);

    // Whether requests of a run handed over by this object are still running or not yet told.
    bool acompanhando() const { return !execucoes_.empty(); }
    // What the printer has done so far with everything this object handed over; it changes as
    // requests end (each change is followed by reporter.progress).
    AndamentoImpressao andamento() const { return andamento_; }

  private:
    // Follows the runs: tells what ended since the last call.
    void acompanhar();

    struct Entregue {
        std::int64_t id;
        std::shared_ptr<labels::LabelOutcome> outcome;
        std::size_t produto = kSemProduto;  // in the run's produtos, for the product's count
        bool contada = false;               // its end has been told
    };
    static constexpr std::size_t kSemProduto = static_cast<std::size_t>(-1);
    // One print command being followed.
    struct Execucao {
        std::vector<Entregue> entregues;
        // The count callback of each product of the run: told again, with what was printed, when
        // some of the product's pre-labels were not.
        std::vector<std::function<void(double)>> produtos;
        int impressas = 0;
        int naoConfirmadas = 0;
        int naoImpressas = 0;
    };
    // Removes the rows whose request was never handed over; the message when it could not.
    QString excluirSemPedido();

    data::Database& db_;
    frame::Reporter& reporter_;
    LinhaPreEtiqueta linha_;
    QString porta_;
    data::Variant empresa_;                // the session's company, read once per run
    Execucao atual_;                       // the run being handed over
    std::vector<std::int64_t> semPedido_;  // identifiers taken whose request was never handed over
    std::vector<Execucao> execucoes_;      // the runs followed
    AndamentoImpressao andamento_;         // over every run handed over, ended ones too
    // Calls acompanhar; Qt never fires a timer again while its handler runs, so a message it
    // shows (a modal dialog serving events) is never covered by the next one.
    std::unique_ptr<QTimer> relogio_;
};

}  // namespace velta::prelabels
