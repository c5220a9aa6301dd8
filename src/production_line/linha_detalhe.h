#pragma once
// The rules of the line's detail screen that are not about one coded field: what the process type
// shows, which switches clear other settings, the automation tab by conveyor supplier, the supplier
// change, the line's users (with their shift rules) and the close check of automatic exits.
// QtCore only; the detail screen applies what these answer to its controls.

#include "data/column_table.h"
#include "data/query.h"
#include "production_line/linha_producao.h"
#include "production_line/messages.h"

#include <QCoreApplication>
#include <QString>

#include <array>

namespace velta::production_line {

// The process type's item (0 'D', 1 'M', 2 'T', 3 'I', 4 'B') and what it shows.
struct ProcessTypeView {
    bool formaEntradaVisible = false;       // panel_formaentrada
    bool dataProducaoIgualEnabled = false;  // otherwise also unchecked
    bool diasAbateVisible = false;
    bool tipoAbateVisible = false;  // pnlTipoAbate
    bool mixCorteEnabled = false;
};
ProcessTypeView processTypeView(int itemIndex);
int processTypeIndex(const QString& tipoProcesso);  // -1 when none

// Switches that clear other settings when turned off (only while the line is being edited).
enum class ClearingSwitch {
    PermiteSelecionarOp,         // LOCALIZA_OP_SAID_PROD_CODBARRA := 0
    LocalizaOpCodigoBarras,      // the label layout and its description
    UtilizaRetornoMateriaPrima,  // the return movement type and its description
    GeraMateriaPrima,            // lot number, lot description, origin, origin description
    ImprimeEtiquetaErro,         // the error-label layout and its description
};
void switchTurnedOff(ClearingSwitch which, const data::ColumnFields& line);

// Conveyor suppliers in the order of the supplier list: description and code (null for "Nenhum").
struct Supplier {
    const char* description;
    const char* code;
};
const std::array<Supplier, 5>& suppliers();

// The automation tab for the supplier's code.
struct AutomationView {
    bool timeoutEnabled = false;  // enabled and white; otherwise greyed
    bool timeoutChanges = false;  // the timeout's state is set at all (editing a conveyor line)
    bool clearTimeout = false;    // TIMEOUT_PESAGEM is cleared
    bool timeoutIsPing = false;   // "Timeout Ping" instead of "Timeout Pesagem"
    bool portVisible = false;
    bool hostVisible = false;
    bool alfanumericoEnabled = true;
};
AutomationView automationView(const QString& supplier, bool editing, bool conveyor);

// A supplier change on an existing line resets the automation columns: host, port, timeout, the
// three layouts (and descriptions), the line code, and the pre-label switches (the alphanumeric id
// on for "Aplipack"). True when it reset them (the supplier really changed and the line exists).
bool supplierChanged(const QString& previous, const QString& current, bool editingExisting,
                     const data::ColumnFields& line);

// The line's users: Q_UsuarioLinhaProducao with its statements, each post and delete committed at once.
class UsuariosLinha {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::UsuariosLinha)
  public:
    explicit UsuariosLinha(data::Database& db);
    data::Query Q_UsuarioLinhaProducao;
    data::UpdateSql Upd_UsuarioLinhaProducao;

    void abrir(const data::Variant& idLinha);
    // The lookup of the database users who are employees of the line's company and not yet on the line.
    QString pesquisaSql() const;
    std::vector<data::NamedValue> pesquisaParams(const data::Variant& idLinha,
                                                 const data::Variant& empresa) const;
    // Adds a user (operational, no shift), committed at once; the query is reopened and left editing.
    void incluir(const data::Variant& idLinha, const QString& usuario);
    // Deletes the current user after confirmation ("Deseja excluir o Registro?"); committed at once.
    void excluir(Messages& messages);
    // The type changed: a manager keeps no shift.
    void tipoAlterado();
    // Shift n (1..4) changed: a manager keeps none, and a user belongs to one shift at most.
    void turnoAlterado(int n);
    // Before each post: the rules of the type and of each shift that changed in the row.
    void Q_UsuarioLinhaProducaoBeforePost();
    // Which shift columns to show (the shifts of velta_pcp.turno_producao, when the line uses shifts).
    std::array<bool, 4> turnosVisiveis(bool utilizaTurno) const;

  private:
    void commitAtOnce();
    data::Database& db_;
};

// The close check: false after the warning when an automatic exit has no automatic next step.
bool possuiSaidaAutomaticaFinal(data::Database& db, const data::Variant& idLinha);
bool closeCheck(data::Database& db, const data::Variant& idLinha, Messages& messages);

}  // namespace velta::production_line
