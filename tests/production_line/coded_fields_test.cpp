// Every coded field of a line walked through as a user works it, on a screen built from the one
// table of members over the demo plant: a valid code fills key and description, an unknown code
// gives the member's message and clearing (or keeps the focus), an empty value clears, F3 opens the
// lookup and a choice stores the key and shows the code.

#include "production_line_fixture.h"

#include "forms/pesquisa_global5.h"
#include "production_line/coded_field_view.h"
#include "production_line/dialog_messages.h"
#include "production_line/linha_producao.h"
#include "ui/data_controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace velta::production_line::test {
namespace {

using data::Query;
using data::Variant;
using Id = CodedFieldId;
using velta::test::DialogRecord;

// A screen with every member over line 1 of the demo plant and one of its input rows.
class CodedFieldsScreen : public QWidget {
  public:
    CodedFieldsScreen()
        : line(QStringLiteral("Data_Base")),
          row(QStringLiteral("Data_Base")),
          step(QStringLiteral("Data_Base")),
          lineSource(this, &line),
          rowSource(this, &row),
          stepSource(this, &step),
          messages(this) {
        line.setSql(linhaSelectSql());
        line.param(QStringLiteral("ativa")).setFloat(1);
        row.setSql(QStringList{
            QStringLiteral(
                "select lc.*, f.nome DESC_FAMILIA, g.nome DESC_GRUPO, c.conta CONTA, c.descricao DESC_CONTA"),
            QStringLiteral("  from velta_pcp.linha_producao_contabil lc"),
            QStringLiteral("  left join velta_mat.familia f on f.codigo_familia = lc.codigo_familia"),
            QStringLiteral("  left join velta_mat.grupo g on g.codigo_familia = lc.codigo_familia"
                           " and g.codigo_grupo = lc.codigo_grupo"),
            QStringLiteral(
                "  left join velta_fis.conta_contabil c on c.codigo_conta_contabil = lc.codigo_conta_debito"),
            QStringLiteral(" where lc.id_linha_producao_contabil = 50")});
        step.setSql(QStringList{
            QStringLiteral("select lp.*, p.descricao DESCRICAO_PROCESSO, a.nome DESCRICAO_ALMOXARIFADO"),
            QStringLiteral("  from velta_pcp.linha_producao_processo lp"),
            QStringLiteral("  join velta_pcp.processo p on p.id_processo = lp.id_processo"),
            QStringLiteral(
                "  left join velta_mat.almoxarifado a on a.codigo_almoxarifado = lp.codigo_almoxarifado"),
            QStringLiteral(" where lp.id_linha_producao_processo = 1")});
        auto* layout = new QVBoxLayout(this);
        elsewhere = new QLineEdit(this);
        layout->addWidget(elsewhere);
        for (const CodedField& m : codedFields()) {
            const bool input = m.id >= Id::InsumoFamilia && m.id < Id::ProcessoEtapa;
            const bool ofStep = m.id >= Id::ProcessoEtapa;
            auto* view = new CodedFieldView(
                m,
                ofStep  ? &stepSource
                : input ? &rowSource
                        : &lineSource,
                this,
                [this, input, ofStep] {
                    return ofStep  ? CodedFieldRecord{step, line}
                           : input ? CodedFieldRecord{row, line}
                                   : CodedFieldRecord{line, line};
                },
                messages);
            layout->addLayout(view->row());
            views[m.id] = view;
        }
    }
    void reset() {
        line.close();
        line.open();
        line.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1));
        line.edit();
        row.close();
        row.open();
        row.edit();
        step.close();
        step.open();
        step.edit();
    }
    Query& recordOf(Id id) { return id >= Id::ProcessoEtapa ? step : id >= Id::InsumoFamilia ? row : line; }

    Query line;
    Query row;
    Query step;  // step 1 of line 1
    ui::DataSource lineSource;
    ui::DataSource rowSource;
    ui::DataSource stepSource;
    DialogMessages messages;
    QLineEdit* elsewhere;
    std::map<Id, CodedFieldView*> views;
};

struct MemberCase {
    Id id;
    const char* valid;        // a code typed by the user
    Variant validKey;         // the key it stores (null: the member keeps no separate key)
    const char* description;  // the description it shows
    const char* unknown;      // a code of no record the member accepts
    const char* message;      // the member's message ("" none)
    const char* style;        // "Aviso", "Informação" (standard dialog) or "Atenção" (message box)
    bool shownKept;           // the unknown code stays in the edit
    bool descriptionKept;     // the description of the valid code stays
    bool focusStays;          // the focus comes back into the edit
    bool aborts;              // the exit fails (storing stops)
    Variant choice;           // a value of the lookup's first column
    const char* choiceShown;  // the code shown after choosing it
};

constexpr const char* kConta = "Conta Contabil não está ativa ou não está cadastrada.";
constexpr const char* kHistorico = "Histórico não está cadastrado.";
constexpr const char* kEtiqueta = "Etiqueta não Cadastrada no Sistema!";

const std::vector<MemberCase>& cases() {
    // clang-format off
    static const std::vector<MemberCase> all = {
        {Id::Empresa, "2", {}, "Frigorífico Modelo Ltda", "77", "", "", true, false, false, false, 3, "3"},
        {Id::ObjetoCusto, "20", {}, "Abate Bovinos", "90", "Objeto de Custo inválido ou não cadastrado.", "Aviso", true, true, true, false, 30, "30"},
        {Id::AlmoxarifadoProducao, "2", {}, "Almoxarifado de Insumos", "4", "Almoxarifado não cadastrado ou inativo no Sistema!", "Informação", false, false, true, true, 2, "2"},
        {Id::EnderecoAlmoxarifado, "2", {}, "Rua A - Nível 2", "4", "Endereço almoxarifado não cadastrado ou não pertence ao Almoxarifado Produção informado!", "Atenção", true, false, true, false, 1, "1"},
        {Id::LayoutEtiqueta, "7", {}, "Etiqueta Caixa Produção (registros)", "6", kEtiqueta, "Aviso", true, true, true, true, 8, "8"},
        {Id::TipoMovimentacaoRequisicao, "110", {}, "Requisição de Insumos", "200", "Tipo Movimentação inválida ou não cadastrada.", "Aviso", false, false, true, false, 100, "100"},
        {Id::ContaContabilConsumo, "3.1.03", 4, "Consumo de Insumos", "3.1", "Conta Contabil não é de ultimo nível ou não cadastrada.", "Aviso", true, false, true, false, 6, "1.1.4.01"},
        {Id::AlmoxarifadoInsumo, "2", {}, "Almoxarifado de Insumos", "3", "Almoxarifado inválido ou não cadastrado para essa empresa.", "Aviso", false, false, true, false, 1, "1"},
        {Id::TipoMovimentoRetorno, "200", {}, "Retorno de Matéria-Prima", "100", "Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!", "Aviso", true, false, true, true, 300, "300"},
        {Id::Lote, "5001", {}, "Lote Padrão Desossa", "5002", "ATENÇÃO! Lote não localizado. Por favor verfique.", "Aviso", true, false, false, false, 5001, "5001"},
        {Id::Procedencia, "2", {}, "Terceiros", "9", "ATENÇÃO! Procedência não localizada. Por favor verifique.", "Aviso", true, false, false, false, 1, "1"},
        {Id::ContaDebitoMaoObra, "3.1.01", 2, "Mão de Obra Direta", "3.1.99", kConta, "Aviso", true, false, true, false, 3, "3.1.02"},
        {Id::ContaCreditoMaoObra, "3.1.02", 3, "Custos Indiretos de Fabricação", "9.9", kConta, "Aviso", true, false, true, false, 2, "3.1.01"},
        {Id::ContaDebitoCif, "3.1", 1, "Custos de Produção", "3.1.99", kConta, "Aviso", true, false, true, false, 7, "1.1.4.02"},
        {Id::ContaCreditoCif, "1.1.4", 5, "Estoques", "3.1.99", kConta, "Aviso", true, false, true, false, 4, "3.1.03"},
        {Id::ContaCreditoProdutoAcabado, "1.1.4.01", 6, "Produtos Acabados", "3.1.99", kConta, "Aviso", true, false, true, false, 6, "1.1.4.01"},
        {Id::ContaDebitoElaboracao, "1.1.4.02", 7, "Produtos em Elaboração", "3.1.99", kConta, "Aviso", true, false, true, false, 7, "1.1.4.02"},
        {Id::ContaCreditoElaboracao, "3.1.03", 4, "Consumo de Insumos", "3.1.99", kConta, "Aviso", true, false, true, false, 1, "3.1"},
        {Id::HistoricoMaoObra, "103", 3, "Produção Acabada", "999", kHistorico, "Aviso", true, false, false, false, 5, "105"},
        {Id::HistoricoCif, "101", 1, "Apropriação de Mão de Obra", "999", kHistorico, "Aviso", true, false, false, false, 2, "102"},
        {Id::HistoricoProdutoAcabado, "104", 4, "Consumo de Insumos", "999", kHistorico, "Aviso", true, false, false, false, 1, "101"},
        {Id::HistoricoInsumos, "102", 2, "Apropriação de Custos Indiretos", "999", kHistorico, "Aviso", true, false, false, false, 3, "103"},
        {Id::HistoricoElaboracao, "105", 5, "Produção em Elaboração", "999", kHistorico, "Aviso", true, false, false, false, 4, "104"},
        {Id::ApiIntegracao, "1", {}, "CORVINELAPI", "9", "", "", true, false, false, false, 1, "1"},
        {Id::LayoutPreEtiquetaProduto, "2", {}, "Pré-Etiqueta Quantidade", "9", kEtiqueta, "Aviso", true, true, true, true, 5, "5"},
        {Id::LayoutPreEtiquetaQuantidade, "1", {}, "Pré-Etiqueta Produto", "6", kEtiqueta, "Aviso", true, true, true, true, 3, "3"},
        {Id::LayoutEtiquetaErro, "5", {}, "Etiqueta Caixa Produção", "9", kEtiqueta, "Aviso", true, true, true, true, 2, "2"},
        {Id::InsumoFamilia, "1", {}, "Embalagens", "9", "Família não está cadastrada.", "Aviso", false, false, true, false, 2, "2"},
        {Id::InsumoGrupo, "3", {}, "Condimentos", "1", "Grupo não está cadastrado ou não está ativo.", "Aviso", false, false, true, false, 3, "3"},
        {Id::InsumoContaDebito, "3.1.03", 4, "Consumo de Insumos", "3.1.99", kConta, "Aviso", true, false, true, false, 3, "3.1.02"},
        {Id::ProcessoEtapa, "5", {}, "Resfriamento", "99", "Processo não cadastrado no sistema! Por favor, verifique! ", "Erro", true, false, true, false, 4, "4"},
        {Id::AlmoxarifadoEtapa, "3", {}, "Expedição", "4", "Almoxarifado não cadastrado no Sistema! Por favor, verifique! ", "Erro", false, false, true, false, 2, "2"},
    };
    // clang-format on
    return all;
}

class CodedFieldsTest : public ProductionLineTest {
  protected:
    void SetUp() override {
        ProductionLineTest::SetUp();
        // An input row of family 2 and a group of that family not yet configured for the line.
        execOn(host,
               "insert into velta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) values (2, 3, "
               "'Condimentos', 1);"
               "insert into velta_pcp.linha_producao_contabil values (50, 2, 2, 1, 4)");
        screen = std::make_unique<CodedFieldsScreen>();
        screen->show();
        screen->activateWindow();
        QApplication::processEvents();
        screen->reset();
    }
    void TearDown() override {
        screen.reset();
        ProductionLineTest::TearDown();
    }

    // Types a code into the member's edit and leaves it.
    void typeAndLeave(ui::DBEdit* edit, const QString& code) {
        activate();
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        edit->setText(code);
        screen->elsewhere->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // A lookup that closed leaves no window active: the screen takes the focus again.
    void activate() {
        screen->activateWindow();
        QApplication::processEvents();
    }

    std::unique_ptr<CodedFieldsScreen> screen;
};

TEST_F(CodedFieldsTest, EveryMemberResolvesRefusesEmptiesAndLooksUpItsCode) {
    ASSERT_EQ(cases().size(), codedFields().size());
    for (const MemberCase& c : cases()) {
        const CodedField& m = codedField(c.id);
        SCOPED_TRACE(m.edit);
        CodedFieldView* view = screen->views.at(c.id);
        Query& q = screen->recordOf(c.id);
        const auto value = [&](const char* column) { return q.fieldByName(QLatin1String(column)).value(); };
        screen->reset();
        script->records.clear();

        // A valid code.
        typeAndLeave(view->edit(), QString::fromUtf8(c.valid));
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(value(m.descriptionColumn).toString(), QString::fromUtf8(c.description));
        if (!c.validKey.isNull()) {
            EXPECT_EQ(value(m.keyColumn).toInt(), c.validKey.toInt());
        }
        EXPECT_EQ(view->label()->text(), QString::fromUtf8(c.description));

        // An unknown code.
        typeAndLeave(view->edit(), QString::fromUtf8(c.unknown));
        const auto shown = messages();
        EXPECT_EQ(shown.size(), *c.message == '\0' ? 0U : 1U);
        if (*c.message != '\0' && !shown.empty()) {
            EXPECT_EQ(shown.back().text, QString::fromUtf8(c.message));
            const bool box = std::string(c.style) == "Atenção";
            EXPECT_EQ(shown.back().kind,
                      box ? DialogRecord::Kind::MessageBox : DialogRecord::Kind::MessageDlg);
            if (box) {
                EXPECT_EQ(shown.back().title, QString::fromUtf8(c.style));
            } else {
                EXPECT_EQ(ui::standardDialogCaption(shown.back().icon), QString::fromUtf8(c.style));
            }
        }
        EXPECT_EQ(value(m.shownColumn).toString(), c.shownKept ? QString::fromUtf8(c.unknown) : QString());
        EXPECT_EQ(value(m.descriptionColumn).toString(),
                  c.descriptionKept ? QString::fromUtf8(c.description) : QString());
        if (!c.validKey.isNull()) {
            EXPECT_TRUE(value(m.keyColumn).isNull());  // a refused code never keeps the last key
        }
        EXPECT_EQ(view->edit()->hasFocus(), c.focusStays || c.aborts);
        if (c.aborts) {
            // Leaving again does not get past the exit while the code is unknown.
            script->records.clear();
            screen->elsewhere->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            if (c.shownKept) {
                EXPECT_TRUE(view->edit()->hasFocus());
            }
        }

        // An empty value.
        typeAndLeave(view->edit(), QString());
        EXPECT_TRUE(value(m.descriptionColumn).isNull() || value(m.descriptionColumn).toString().isEmpty() ||
                    (c.id == Id::TipoMovimentacaoRequisicao || c.id == Id::AlmoxarifadoInsumo ||
                     c.id == Id::EnderecoAlmoxarifado));
        if (!c.validKey.isNull()) {
            EXPECT_TRUE(value(m.keyColumn).isNull());
            EXPECT_TRUE(value(m.shownColumn).isNull());
        }
        EXPECT_FALSE(view->edit()->hasFocus());

        // F3 opens the lookup; the chosen row's key is stored and its code shown.
        screen->reset();
        script->records.clear();
        script->onModal = [&](QWidget* w, DialogRecord&) {
            auto* lookup = qobject_cast<forms::TF_PesquisaGlobal5*>(w);
            if (lookup == nullptr) {
                return int(QDialog::Rejected);
            }
            const QString first = lookup->Query.field(0).name();
            return lookup->Query.locate(first, c.choice) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        activate();
        view->edit()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(view->edit(), &f3);
        script->onModal = nullptr;
        ASSERT_FALSE(script->ofKind(DialogRecord::Kind::Modal).empty()) << "F3 opened no lookup";
        EXPECT_EQ(script->ofKind(DialogRecord::Kind::Modal).back().result, int(QDialog::Accepted))
            << "not listed";
        EXPECT_EQ(value(m.shownColumn).toString(), QString::fromUtf8(c.choiceShown));
        EXPECT_EQ(view->edit()->text(), QString::fromUtf8(c.choiceShown));
        if (m.choiceIsKey) {
            EXPECT_EQ(value(m.keyColumn).toInt(), c.choice.toInt());
        }
        EXPECT_FALSE(value(m.descriptionColumn).toString().isEmpty());
    }
}

TEST_F(CodedFieldsTest, MembersDifferWhereTheScreenSaysSo) {
    // The address asks for the production warehouse first and sends the focus there.
    screen->line.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")).setNull();
    CodedFieldView* address = screen->views.at(Id::EnderecoAlmoxarifado);
    typeAndLeave(address->edit(), QStringLiteral("1"));
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages().back().text, QStringLiteral("Informe o Almoxarifado Produção!"));
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("DBEdit5"))->hasFocus());

    // Leaving the S.I.F. edit re-checks the address, with the address's own F3.
    screen->reset();
    script->records.clear();
    auto* sif = new ui::DBEdit(screen.get());
    sif->setObjectName(QStringLiteral("DBEdit6"));
    sif->bind(&screen->lineSource, QStringLiteral("SIF"));
    screen->layout()->addWidget(sif);
    address->share(sif);
    screen->line.fieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).setValue(Variant(4));
    typeAndLeave(sif, QStringLiteral("9999"));
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages().back().title, QStringLiteral("Atenção"));

    // Typing 0 as production warehouse clears its name without a message.
    screen->reset();
    script->records.clear();
    typeAndLeave(screen->views.at(Id::AlmoxarifadoProducao)->edit(), QStringLiteral("0"));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(screen->line.fieldByName(QStringLiteral("NOME_ALMOXARIFADO_PRODUCAO")).isNull());

    // A line of the branch company accepts the accounts of the company it belongs to.
    screen->reset();
    screen->line.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Variant(3));
    typeAndLeave(screen->views.at(Id::ContaDebitoMaoObra)->edit(), QStringLiteral("3.1.01"));
    EXPECT_EQ(screen->line.fieldByName(QStringLiteral("CONTA_DEBITO_MAO_OBRA")).asInteger(), 2);
    // The consumption account refuses an account with children, the others take it.
    typeAndLeave(screen->views.at(Id::ContaCreditoMaoObra)->edit(), QStringLiteral("3.1"));
    EXPECT_EQ(screen->line.fieldByName(QStringLiteral("CONTA_CREDITO_MAO_OBRA")).asInteger(), 1);

    // F3 on a disabled button: the members whose F3 checks the button do nothing, the others open it.
    for (Id id : {Id::ContaDebitoMaoObra, Id::ContaDebitoElaboracao, Id::Lote}) {
        screen->reset();
        script->records.clear();
        CodedFieldView* v = screen->views.at(id);
        v->button()->setEnabled(false);
        v->edit()->setFocus(Qt::OtherFocusReason);
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(v->edit(), &f3);
        const bool opened = !script->ofKind(DialogRecord::Kind::Modal).empty();
        // The lot's lookup itself works only while its button is enabled.
        EXPECT_EQ(opened, id == Id::ContaDebitoElaboracao) << v->member().edit;
        v->button()->setEnabled(true);
    }

    // The group's lookup needs the row's family.
    screen->reset();
    script->records.clear();
    screen->row.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setNull();
    screen->views.at(Id::InsumoGrupo)->button()->click();
    EXPECT_TRUE(script->ofKind(DialogRecord::Kind::Modal).empty());
}

// F3 or the lookup button with an unknown code typed: the lookup opens at once, without the exit's
// message (the window losing the focus to the lookup is no exit), and a choice replaces the typing.
// Cancelled, the typing stays and is checked when the focus moves on.
TEST_F(CodedFieldsTest, TheLookupOpensOverTypedTextWithoutTheExitCheckFirst) {
    for (const MemberCase& c : cases()) {
        const CodedField& m = codedField(c.id);
        SCOPED_TRACE(m.edit);
        CodedFieldView* view = screen->views.at(c.id);
        for (const bool f3 : {true, false}) {
            screen->reset();
            script->records.clear();
            script->onModal = [&](QWidget* w, DialogRecord&) {
                auto* lookup = qobject_cast<forms::TF_PesquisaGlobal5*>(w);
                return lookup != nullptr && lookup->Query.locate(lookup->Query.field(0).name(), c.choice)
                           ? int(QDialog::Accepted)
                           : int(QDialog::Rejected);
            };
            activate();
            view->edit()->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            view->edit()->setText(QString::fromUtf8(c.unknown));
            if (f3) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
                QApplication::sendEvent(view->edit(), &key);
            } else {
                view->button()->click();
            }
            script->onModal = nullptr;
            ASSERT_FALSE(script->records.empty());
            EXPECT_EQ(script->records.front().kind, DialogRecord::Kind::Modal)
                << "shown before the lookup: " << script->records.front().text.toStdString();
            EXPECT_TRUE(messages().empty()) << messages().front().text.toStdString();
            EXPECT_EQ(view->edit()->text(), QString::fromUtf8(c.choiceShown));
            EXPECT_EQ(screen->recordOf(c.id).fieldByName(QLatin1String(m.shownColumn)).asString(),
                      QString::fromUtf8(c.choiceShown));
            // Moving on does not bring the typing back.
            activate();
            screen->elsewhere->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(screen->recordOf(c.id).fieldByName(QLatin1String(m.shownColumn)).asString(),
                      QString::fromUtf8(c.choiceShown));
        }
    }
    // Cancelled: nothing changes until the focus moves on, then the typed code is checked.
    CodedFieldView* custo = screen->views.at(Id::ObjetoCusto);
    screen->reset();
    const QString stored = screen->line.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).asString();
    script->records.clear();
    activate();
    custo->edit()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    custo->edit()->setText(QStringLiteral("90"));
    custo->button()->click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(custo->edit()->text(), QStringLiteral("90"));
    EXPECT_EQ(screen->line.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).asString(), stored);
    activate();
    screen->elsewhere->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Objeto de Custo inválido ou não cadastrado."));
}

// Each lookup opens with its default search column and operator, and offers only the rows it may
// (no inactive cost object or layout; the pre-label layouts only new-style ones).
TEST_F(CodedFieldsTest, EachLookupOpensWithItsDefaultsAndOffersOnlyItsRows) {
    constexpr int kIniciado = 1;
    constexpr int kContendo = 3;
    struct Case {
        Id id;
        int column;    // 1-based default search column
        int operador;  // 1-based operator
        std::vector<QString> listed, absent;
    };
    const std::vector<Case> cases = {
        {Id::Empresa, 2, kIniciado, {"3"}, {}},
        {Id::ObjetoCusto, 2, kIniciado, {"10", "20"}, {"90"}},
        {Id::AlmoxarifadoProducao, 2, kIniciado, {"1"}, {}},
        {Id::EnderecoAlmoxarifado, 2, kContendo, {"1"}, {}},
        {Id::TipoMovimentacaoRequisicao, 2, kIniciado, {"110"}, {"200"}},
        {Id::AlmoxarifadoInsumo, 2, kIniciado, {"1"}, {}},
        {Id::TipoMovimentoRetorno, 2, kContendo, {"200"}, {"110"}},
        {Id::LayoutEtiqueta, 2, kContendo, {"7", "8"}, {"6"}},
        {Id::LayoutPreEtiquetaProduto, 2, kContendo, {"1", "2"}, {"6", "7"}},
        {Id::LayoutPreEtiquetaQuantidade, 2, kContendo, {"1", "2"}, {"6", "7"}},
        {Id::LayoutEtiquetaErro, 2, kContendo, {"1", "2"}, {"6", "7"}},
        {Id::Lote, 2, kContendo, {"5001"}, {"5002"}},
        {Id::Procedencia, 1, kIniciado, {"1", "2"}, {}},
        {Id::ApiIntegracao, 2, kIniciado, {"1"}, {}},
        {Id::ContaDebitoMaoObra, 2, kIniciado, {"2"}, {}},
        {Id::HistoricoMaoObra, 2, kIniciado, {"1"}, {}},
        {Id::InsumoFamilia, 2, kIniciado, {"1", "2"}, {}},
        {Id::ProcessoEtapa, 2, kContendo, {"5"}, {}},
        {Id::AlmoxarifadoEtapa, 2, kIniciado, {"1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(codedField(c.id).edit);
        screen->reset();
        int column = -1;
        int operador = -1;
        std::vector<QString> listed;
        script->onModal = [&](QWidget* w, DialogRecord&) {
            if (auto* lookup = qobject_cast<forms::TF_PesquisaGlobal5*>(w)) {
                column = lookup->ComboBox1->currentIndex() + 1;
                operador = lookup->ComboBox2->currentIndex() + 1;
                for (int r = 0; r < lookup->Query.recordCount(); ++r) {
                    listed.push_back(lookup->Query.valueAt(r, 0).toString());
                }
            }
            return int(QDialog::Rejected);
        };
        activate();
        screen->views.at(c.id)->button()->click();
        script->onModal = nullptr;
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(operador, c.operador);
        for (const QString& v : c.listed) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), v), listed.end())
                << "not offered: " << v.toStdString();
        }
        for (const QString& v : c.absent) {
            EXPECT_EQ(std::find(listed.begin(), listed.end(), v), listed.end())
                << "offered: " << v.toStdString();
        }
    }
}

}  // namespace
}  // namespace velta::production_line::test
