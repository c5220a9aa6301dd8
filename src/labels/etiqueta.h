#pragma once
// The label request: one value record that a screen fills and hands to the label
// thread (TGeraEtiquetaTesteira::CriarEtq), which keeps its own copy.
//
// The screen fills the fields it needs and leaves the others at their defaults (zero,
// false, empty, null, none). Caller objects (progress bar, status bar, lists, panel) stay
// owned by the screen; the engine touches them only on the GUI thread. Date-times are
// naive local date-times (velta::data::DateTime); an unset one is the platform's
// zero date, 30 December 1899. "Variant" fields may be null.

#include "data/variant.h"
#include "labels/screen_objects.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QObject;

namespace velta::data {
class Query;
}

namespace velta::labels {

class LabelOutcome;

using velta::data::DateTime;
using velta::data::Variant;

// One slaughter lot of a box and the box's pieces from that lot.
class TLoteAbate {
  public:
    Variant idLoteAbate;
    Variant quantidadePeca;
};

struct TEtiqueta {
    LabelProgressBar* BarraProgressao = nullptr;
    LabelStatusBar* BarraStatus = nullptr;
    velta::data::Query* Q_Rastreabilidade = nullptr;  // reopened after each label
    velta::data::Query* Q_Resumo = nullptr;
    velta::data::Query* Q_BuscaPallet = nullptr;
    velta::data::Query* Q_SaldoProducao = nullptr;
    std::int32_t iteracaoEtiquetas = 0;  // label being processed, 1..qtdEtiquetas
    bool geraLoteEntrada = false;
    bool geraProducaoAutomatica = false;
    bool validaTesteira = false;
    bool seta2ViaImpressa = false;
    Variant idMotivoSegundaVia;
    bool validaPcPrdRastreabilidade = false;
    bool atualizaPrateleira = false;
    bool usaSpoolImpressora = false;  // prints through the spooler; does not take the direct-printing lock
    bool imprimeTesteira = false;
    bool utilizaRendimento = false;
    bool OrdemProducaoGenerica = false;
    bool retornoValidacaoTesteira = false;  // outcome of the last label (in the thread's copy)
    std::int32_t qtdEtiquetas = 0;          // 0 or less counts as 1
    bool validaQtdMinima = false;
    std::int32_t qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    std::int32_t qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    bool ImprimePallet = false;  // carried, not used by the engine
    double PreEtiquetaID = 0;
    double PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;
    Variant idLoteEntradaGerado;
    QString origemProcessoLinha;
    QString operacaoProcessoTela;
    double sequencialProduto = 0;
    QString codigoProduto;
    QString unidadeMedidaProduto;
    QString tipoPrateleira;
    QString portaImpressora;
    std::int32_t qtdPC = 0;
    bool validaTara = false;
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    DateTime dataProducao = DateTime::fromDayCount(0);  // unset: the zero date, 30/12/1899
    DateTime dataImpressa = DateTime::fromDayCount(0);  // unset: the zero date, 30/12/1899
    bool validarDataValidade = false;
    DateTime dataValidade = DateTime::fromDayCount(0);  // unset: the zero date, 30/12/1899
    Variant dataAbate;
    Variant dataCongelamento;
    Variant sexo;
    std::int32_t producao = 0;
    std::int32_t reimpressao = 0;
    std::int32_t reprocessamento = 0;
    std::int32_t reclassificacao = 0;  // carried, not used by the engine
    double tipoMovimento = 0;
    QString especieMovimento;
    QString numeroCaixa;  // "ISENTO" (any case): never numbered by the engine
    QString codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    Variant idLocalProducao;
    Variant tipoEmbalagem;
    Variant idOrdemVenda;
    Variant idTabelaPcp;
    Variant idItemTabelaPcp;
    Variant idLoteAnteriorRep;
    QString cracha;
    Variant idCarcacaPesagem;
    Variant idLoteEntrada;
    std::int32_t banda = 0;
    double idLinhaProducao = 0;
    Variant codigoEmpresa;
    bool validaIdiomaProduto = false;
    Variant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0;  // 0 or less (after truncation): none
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar;  // plant code of the line, refreshed by box numbering
    QString sqlFixaImpressao;     // replacement data query
    Variant codigoCliente;
    Variant codigoProdutoSimilar;
    Variant sequencialProdutoSimilar;
    Variant idPallet;
    Variant idGancheira;
    std::int16_t atualizaLoteAbate = 0;
    QString nomeTerminal;
    std::vector<TLoteAbate> listaLoteAbate;  // the thread's copy owns it
    double pesoPadraoReal = 0;
    bool utilizaProcessoProducao = false;
    double idProcesso = 0;
    QString agruparProcesso;
    LabelConfirmationPanel* pnlConfirmaPesagem = nullptr;
    QObject* TimerConfirmaPesagem = nullptr;  // carried, not used by the engine
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0;
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    velta::data::Query* Q_EtiquetaInterna = nullptr;
    QString rastreabilidade;
    velta::data::Query* Q_ParametrosAdicionais = nullptr;  // internal-label requests only
    bool etiquetaInterna = false;                          // set by CriarEtq
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    QString dataBaseName;  // database alias for the thread's work; blank = "data_base"
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    Variant idRecepcaoOrigem;
    Variant idRastreioOrigem;
    bool etiquetaRetornoMateriaPrima = false;
    double pesoRetornoMateriaPrima = 0;
    double qtdeEtiquetaRetorno = 0;
    // Optional: where the run records how its labels ended instead of showing its messages
    // (label_outcome.h); the caller tells the user once for a whole print command.
    std::shared_ptr<LabelOutcome> outcome;
};

}  // namespace velta::labels
