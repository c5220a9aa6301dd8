#pragma once
// Coded fields: an edit where the user types the code of another record, a button that opens the
// lookup dialog, and a label with the referenced record's description. Each member is one row of
// one table (codedFields()); this core resolves a typed code into the stored key and the
// description (the edit's exit), builds the lookup statement and applies a choice from it. Every
// value put into a lookup or check statement is a bound parameter.
//
// Parameters the statements may use: :CODIGO (the shown code; the cost object's check calls it
// :codigo_obj_custo), :CHAVE (the stored key), :EMPRESA (the line's company), :ALMOXARIFADO (the
// line's production warehouse), :ID_LINHA_PRODUCAO (the line), :CODIGO_FAMILIA (the row's family).

#include "data/query.h"
#include "production_line/messages.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velta::production_line {

enum class CodedFieldId {
    // Header and tab "Geral" of the line.
    Empresa,
    ObjetoCusto,
    AlmoxarifadoProducao,
    EnderecoAlmoxarifado,
    LayoutEtiqueta,
    // Tab "Matéria-Prima/Insumos".
    TipoMovimentacaoRequisicao,
    ContaContabilConsumo,
    AlmoxarifadoInsumo,
    TipoMovimentoRetorno,
    Lote,
    Procedencia,
    // Tab "Contabilidade": accounts and histories.
    ContaDebitoMaoObra,
    ContaCreditoMaoObra,
    ContaDebitoCif,
    ContaCreditoCif,
    ContaCreditoProdutoAcabado,
    ContaDebitoElaboracao,
    ContaCreditoElaboracao,
    HistoricoMaoObra,
    HistoricoCif,
    HistoricoProdutoAcabado,
    HistoricoInsumos,
    HistoricoElaboracao,
    // Tab "API Integração".
    ApiIntegracao,
    // Tab "Automação": pre-label layouts.
    LayoutPreEtiquetaProduto,
    LayoutPreEtiquetaQuantidade,
    LayoutEtiquetaErro,
    // An input row of the line (its family, group and debit account).
    InsumoFamilia,
    InsumoGrupo,
    InsumoContaDebito,
    // A step of the line (its process and warehouse).
    ProcessoEtapa,
    AlmoxarifadoEtapa,
};

// When the exit takes the code for empty: then it clears what `onEmpty` names and stops.
enum class EmptyWhen {
    Blank,        // null or empty text
    ZeroOrBlank,  // null, empty text or the number 0
};

// What an exit clears (combine with |).
enum Clears : unsigned { ClearNothing = 0, ClearKey = 1, ClearDescription = 2, ClearShown = 4 };

enum class FocusAfter {
    Stay,        // nothing: the focus goes where the user sent it
    Back,        // back into the edit
    BackIfAble,  // back into the edit when it can take the focus
    Other,       // into another edit (ExitResult::focusEdit)
};

// What the button does with the focus before the lookup opens.
enum class ButtonFocus { None, Edit, EditIfAble };

enum class F3Rule {
    WhenEnabled,  // F3 clicks the button only when it is enabled
    Always,       // F3 runs the button's handler even when the button is disabled
};

// The lookup dialog's default operators (item positions of its operator list).
enum LookupOperator { Iniciado = 1, Contendo = 3 };

struct CodedField {
    CodedFieldId id{};
    // Controls (object names on the screen).
    const char* edit = nullptr;
    const char* button = nullptr;
    const char* label = nullptr;
    std::vector<const char*> sharedEdits;  // other edits that run this member's exit and F3
    // Columns of the record the member edits.
    const char* shownColumn = nullptr;        // what the edit shows and the user types
    const char* keyColumn = nullptr;          // the stored key (the shown column itself for most members)
    const char* descriptionColumn = nullptr;  // display column of the description
    // Lookup.
    QStringList lookupSql;
    int defaultField = 2;
    LookupOperator defaultOperator = Iniciado;
    bool choiceIsKey = false;     // the choice goes into the key, and the shown code is looked up
    QStringList shownFromKeySql;  // the shown code of a chosen key (:CHAVE)
    ButtonFocus buttonFocus = ButtonFocus::None;
    bool lookupOnlyWhenEnabled = false;    // the button's handler does nothing while it is disabled
    const char* lookupRequires = nullptr;  // a column of the row that must hold a value first
    F3Rule f3 = F3Rule::WhenEnabled;
    // Exit.
    EmptyWhen emptyWhen = EmptyWhen::Blank;
    unsigned onEmpty = ClearNothing;
    const char* emptyAlsoWhen = nullptr;  // another column of the row whose emptiness counts too
    // The check: one row with the key (when keyField is set) and the description, or none.
    QStringList checkSql;
    const char* keyField = nullptr;
    const char* descriptionField = "DESCRICAO";
    // A column of the line that must hold a value before the check runs.
    const char* requiresLineColumn = nullptr;
    const char* requiresMessage = nullptr;
    const char* requiresFocusEdit = nullptr;
    // An unknown code.
    const char* message = nullptr;  // null: no message
    MessageStyle style = MessageStyle::Warning;
    unsigned onUnknown = ClearNothing;
    FocusAfter focusAfter = FocusAfter::Stay;
    bool abort = false;  // the exit fails: the focus stays in the edit, storing stops
};

// Every member, one row each, in the order of CodedFieldId.
const std::vector<CodedField>& codedFields();
const CodedField& codedField(CodedFieldId id);
// The member whose edit (or one of whose shared edits) has that object name, or null.
const CodedField* codedFieldOfEdit(const QString& editName);

// The record a member works on: the row holding its columns, and the line whose company,
// production warehouse and id the statements use (the same query for the line's own members).
struct CodedFieldRecord {
    data::Query& row;
    data::Query& line;
};

struct ExitResult {
    FocusAfter focus = FocusAfter::Stay;
    QString focusEdit;   // for FocusAfter::Other
    bool abort = false;  // the exit failed (the view keeps the focus in the edit and stops what runs)
    bool known = true;   // false when the code was unknown or a requirement was missing
};

// The exit: checks the shown code and fills or clears the key and the description, showing the
// member's message for an unknown code. Puts the row into edit state when it must change it.
ExitResult runExit(const CodedField& member, data::Database& db, const CodedFieldRecord& record,
                   Messages& messages);

struct LookupRequest {
    QString sql;
    std::vector<data::NamedValue> params;
    int defaultField = 2;
    int defaultOperator = 1;
};
// The lookup statement and its bound values for the member; false when the lookup must not open
// (its required column of the row is empty).
bool lookupFor(const CodedField& member, const CodedFieldRecord& record, LookupRequest* request);

// Applies a choice from the lookup (a non-null value): the key and the shown code, or the shown
// code alone. The caller runs the exit afterwards.
void applyChoice(const CodedField& member, data::Database& db, const CodedFieldRecord& record,
                 const data::Variant& choice);

}  // namespace velta::production_line
