/*
 * Holds the rules of the line's detail screen apart from its controls. The first functions are
 * pure: they turn a process type or a conveyor supplier into a set of flags, or reset columns
 * through the ColumnFields they are given, and the screen applies the result. UsuariosLinha owns
 * the query of the line's users, whose post and delete events enforce the shift rules and then
 * write to the database. closeCheck reads the stored steps of the line, so steps have to be
 * written before it can judge them.
 */
#include "production_line/linha_detalhe.h"

#include "data/database.h"
#include "frame/shared_routines.h"

namespace velta::production_line {

using data::Variant;
using L = Linha;

// An index of -1, as processTypeIndex gives for an unknown type, matches no test and leaves all
// the flags false. Index 1 ('M') turns on dataProducaoIgualEnabled and tipoAbateVisible together;
// index 4 ('B') turns on nothing.
ProcessTypeView processTypeView(int itemIndex) {
    ProcessTypeView v;
    v.formaEntradaVisible = itemIndex == 0 || itemIndex == 3;
    v.dataProducaoIgualEnabled = itemIndex == 1;
    v.diasAbateVisible = itemIndex == 2;
    v.tipoAbateVisible = itemIndex == 1;
    v.mixCorteEnabled = itemIndex == 0;
    return v;
}

// The position in the string is the item index, so the order of the letters must follow the
// screen's list: "T" gives 2. The size test is needed because indexOf searches for substrings: an
// empty text would give 0 and "TI" would give 2, both passing for real types. The search is case
// sensitive, so "d" gives -1.
int processTypeIndex(const QString& tipoProcesso) {
    static const QString letters = QStringLiteral("DMTIB");
    return tipoProcesso.size() == 1 ? static_cast<int>(letters.indexOf(tipoProcesso)) : -1;
}

// Each id is cleared together with its description, so that no description stays on screen for a
// setting that is gone. Nothing here checks whether the line is in edit; the caller must make sure
// of it before calling.
void switchTurnedOff(ClearingSwitch which, const data::ColumnFields& f) {
    switch (which) {
        case ClearingSwitch::PermiteSelecionarOp:
            f.set(L::LOCALIZA_OP_SAID_PROD_CODBARRA, 0);
            return;
        case ClearingSwitch::LocalizaOpCodigoBarras:
            f.set(L::DESCRICAO_ETIQUETA, QString());
            f.clear(L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA);
            return;
        case ClearingSwitch::UtilizaRetornoMateriaPrima:
            f.clear(L::DESC_MOV_ENTRADA_RETORNO_DES);
            f.clear(L::TP_MOV_ENTRADA_RETORNO_DES);
            return;
        case ClearingSwitch::GeraMateriaPrima:
            f.clear(L::NUMERO_LOTE);
            f.clear(L::DESCRICAO_LOTE);
            f.clear(L::ID_PROCEDENCIA);
            f.clear(L::DESCRICAO_PROCEDENCIA);
            return;
        case ClearingSwitch::ImprimeEtiquetaErro:
            f.clear(L::ID_LAYOUT_PRE_ETQ_ERRO);
            f.clear(L::DESCRICAO_ETQERRO);
            return;
    }
}

// QT_TRANSLATE_NOOP only marks a text for extraction, so the array holds the source text and
// whoever shows it must translate it in the same context. The last entry has a null code, which
// must be tested before it is used as a string.
const std::array<Supplier, 5>& suppliers() {
    static const std::array<Supplier, 5> list = {
        {{"Aplipack", "Aplipack"},
         {"Asuan", "Asuan"},
         {QT_TRANSLATE_NOOP("velta::production_line::Suppliers", "Conexão Balança/Leitor Serial"), "Serial"},
         {"Torfresma", "Torfresma"},
         {QT_TRANSLATE_NOOP("velta::production_line::Suppliers", "Nenhum"), nullptr}}};
    return list;
}

// While a conveyor line is edited, "Serial" enables the timeout, and a supplier such as
// "Torfresma" disables and clears it. Outside that state timeoutChanges stays false for both,
// which tells the screen to leave the timeout alone.
AutomationView automationView(const QString& supplier, bool editing, bool conveyor) {
    AutomationView v;
    const bool aplipack = supplier == QLatin1String("Aplipack");
    if (editing && conveyor) {
        if (supplier == QLatin1String("Serial")) {
            v.timeoutChanges = true;
            v.timeoutEnabled = true;
        } else if (!aplipack) {
            v.timeoutChanges = true;
            v.clearTimeout = true;
        }
    }
    v.portVisible = supplier == QLatin1String("Torfresma") || aplipack;
    v.hostVisible = aplipack;
    // Stands outside the editing test above, so for "Aplipack" the timeout is a ping timeout and
    // enabled even on a line that is only being viewed. That is also why the branch above keeps
    // this supplier from having its timeout cleared.
    if (aplipack) {
        v.timeoutIsPing = true;
        v.timeoutChanges = true;
        v.timeoutEnabled = true;
    }
    v.alfanumericoEnabled = !aplipack;
    return v;
}

// Returns before touching a column when the supplier is the same or the line is new, so picking a
// supplier on a new line does not wipe what has already been entered.
bool supplierChanged(const QString& previous, const QString& current, bool editingExisting,
                     const data::ColumnFields& f) {
    if (current == previous || !editingExisting) {
        return false;
    }
    for (L column :
         {L::HOST_AUTOMATIZACAO, L::PORT_AUTOMATIZACAO, L::TIMEOUT_PESAGEM, L::ID_LAYOUT_PRE_ETQ_PRODUTO,
          L::ID_LAYOUT_PRE_ETQ_QUANTIDADE, L::ID_LAYOUT_PRE_ETQ_ERRO, L::PRE_ETIQUETA_LINHAPRODUCAO,
          L::DESCRICAO_ETQPROD, L::DESCRICAO_ETQQTD, L::DESCRICAO_ETQERRO}) {
        f.clear(column);
    }
    // These are switches, so they are turned off with 0 instead of being left null like the
    // columns above.
    for (L column : {L::IMPRIME_ETIQUETA_ERRO, L::PRE_ETIQUETA_SAIDA_PRODUCAO, L::UTILIZA_PRE_ETQ_QUANTIDADE,
                     L::PRE_ETIQUETA_QTD_PRODUTOS}) {
        f.set(column, 0);
    }
    // Goes with automationView, which reports alfanumericoEnabled as false for "Aplipack": the
    // switch is set here because the user cannot set it for that supplier.
    f.set(L::PRE_ETIQUETA_IDALFANUMERICO, current == QLatin1String("Aplipack") ? 1 : 0);
    return true;
}

// ---- users of the line

UsuariosLinha::UsuariosLinha(data::Database& db) : Q_UsuarioLinhaProducao(&db), db_(db) {
    Q_UsuarioLinhaProducao.setSql(
        QStringList{QStringLiteral("SELECT /*PRG# 7201*/ U.*"),
                    QStringLiteral("  FROM VELTA_PCP.USUARIO_LINHA_PRODUCAO U"),
                    QStringLiteral(" WHERE U.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
                    QStringLiteral(" ORDER BY U.ID_USUARIO_LINHA_PRODUCAO")});
    Upd_UsuarioLinhaProducao.insertSql = {
        QStringLiteral(
            "insert into VELTA_PCP.USUARIO_LINHA_PRODUCAO (ID_USUARIO_LINHA_PRODUCAO, ID_LINHA_PRODUCAO,"
            " USUARIO, TURNO1, TURNO2, TURNO3, TURNO4, TIPO_USUARIO)"),
        QStringLiteral("values (:ID_USUARIO_LINHA_PRODUCAO, :ID_LINHA_PRODUCAO, :USUARIO, :TURNO1, :TURNO2,"
                       " :TURNO3, :TURNO4, :TIPO_USUARIO)")};
    // Neither the key nor ID_LINHA_PRODUCAO is in the set list, so editing a row cannot move a
    // user to another line. The row is found by the OLD_ key value.
    Upd_UsuarioLinhaProducao.modifySql = {
        QStringLiteral("update VELTA_PCP.USUARIO_LINHA_PRODUCAO set USUARIO = :USUARIO, TURNO1 = :TURNO1,"
                       " TURNO2 = :TURNO2, TURNO3 = :TURNO3, TURNO4 = :TURNO4, TIPO_USUARIO = :TIPO_USUARIO"),
        QStringLiteral(" where ID_USUARIO_LINHA_PRODUCAO = :OLD_ID_USUARIO_LINHA_PRODUCAO")};
    Upd_UsuarioLinhaProducao.deleteSql = {
        QStringLiteral("delete from VELTA_PCP.USUARIO_LINHA_PRODUCAO where ID_USUARIO_LINHA_PRODUCAO ="
                       " :OLD_ID_USUARIO_LINHA_PRODUCAO")};
    // With cached updates a post changes the local rows first; the three statements above are sent
    // by applyUpdates in commitAtOnce.
    Q_UsuarioLinhaProducao.setCachedUpdates(true);
    Q_UsuarioLinhaProducao.setUpdateObject(&Upd_UsuarioLinhaProducao);
    // Every post and every delete reaches the database at once, whatever happens to the line.
    Q_UsuarioLinhaProducao.beforePost = [this](data::Query&) { Q_UsuarioLinhaProducaoBeforePost(); };
    // The handlers capture this, so the object must stay at the same address for as long as its
    // query is in use.
    Q_UsuarioLinhaProducao.afterPost = [this](data::Query&) { commitAtOnce(); };
    Q_UsuarioLinhaProducao.afterDelete = [this](data::Query&) { commitAtOnce(); };
}

// Opens and commits a transaction of its own only when none is running. Inside a caller's
// transaction it just sends the changes, and the final commit or rollback stays with that caller.
void UsuariosLinha::commitAtOnce() {
    const bool own = !db_.inTransaction();
    if (own) {
        db_.startTransaction();
    }
    try {
        Q_UsuarioLinhaProducao.applyUpdates();
        if (own) {
            db_.commit();
        }
    } catch (...) {
        // The transaction is tested again because the failure may have come from the commit
        // itself, which can leave none open to roll back.
        if (own && db_.inTransaction()) {
            db_.rollback();
        }
        throw;
    }
    // Reached only when the statements went through; the rethrow above skips it, so changes that
    // failed are not confirmed in the cache.
    Q_UsuarioLinhaProducao.commitUpdates();
}

// The query is closed first so that reopening reads the rows of the new line. With a null id the
// comparison in the SQL matches nothing and the list is empty.
void UsuariosLinha::abrir(const Variant& idLinha) {
    Q_UsuarioLinhaProducao.close();
    Q_UsuarioLinhaProducao.param(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(idLinha);
    Q_UsuarioLinhaProducao.open();
}

// A user is offered when an employee with the same username belongs to the company and the line
// does not have that user yet, so a name disappears from the lookup once it has been added. The
// placeholders must keep the names used in pesquisaParams.
QString UsuariosLinha::pesquisaSql() const {
    return QStringLiteral(
        "select /*PRG# 7201*/ u.USERNAME \"Usuário\"\n"
        "  from velta.all_users u\n"
        " where exists (select 1 from VELTA_RH.FUNCIONARIO f\n"
        "                 join VELTA_RH.FUNCIONARIO_EMPRESA fe on fe.ID_FUNCIONARIO = f.ID_FUNCIONARIO\n"
        "                where f.USERNAME = u.USERNAME and fe.CODIGO_EMPRESA = :EMPRESA)\n"
        "   and not exists (select 1 from VELTA_PCP.USUARIO_LINHA_PRODUCAO ul\n"
        "                    where ul.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO and ul.USUARIO = u.USERNAME)");
}

std::vector<data::NamedValue> UsuariosLinha::pesquisaParams(const Variant& idLinha,
                                                            const Variant& empresa) const {
    return {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("ID_LINHA_PRODUCAO"), idLinha}};
}

// Fills every column of the insert statement before the post, since the table is written at that
// moment and not when the line is saved.
void UsuariosLinha::incluir(const Variant& idLinha, const QString& usuario) {
    data::Query& q = Q_UsuarioLinhaProducao;
    q.append();
    q.fieldByName(QStringLiteral("ID_USUARIO_LINHA_PRODUCAO"))
        .setValue(frame::ProximaSequencia(db_, QStringLiteral("VELTA_PCP.SQ_USUARIO_LINHA_PRODUCAO")));
    q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(idLinha);
    for (const char* turno : {"TURNO1", "TURNO2", "TURNO3", "TURNO4"}) {
        q.fieldByName(QLatin1String(turno)).setValue(0);
    }
    q.fieldByName(QStringLiteral("TIPO_USUARIO")).setValue(QStringLiteral("O"));
    q.fieldByName(QStringLiteral("USUARIO")).setValue(usuario);
    // The post runs the shift rules and then commitAtOnce. With type 'O' and all shifts at 0 those
    // rules change nothing, so the row is stored as filled in here.
    q.post();
    q.close();
    q.open();
    // Reopening loses the current position, so the new row is looked up by name before it is put
    // back into edit. What the user then changes is a second post with its own write.
    q.locate(QStringLiteral("USUARIO"), usuario);
    q.edit();
}

// The question comes last in the test, so nobody is asked to confirm when there is no row to
// delete.
void UsuariosLinha::excluir(Messages& messages) {
    data::Query& q = Q_UsuarioLinhaProducao;
    if (!q.isActive() || q.isEmpty() || !messages.confirm(tr("Deseja excluir o Registro?"))) {
        return;
    }
    // A pending edit is dropped first, so the delete starts from the browse state. The removal
    // itself is written by the afterDelete handler, before the query is reopened.
    if (q.state() != data::DataSetState::Browse) {
        q.cancel();
    }
    q.remove();
    q.close();
    q.open();
}

// Only the manager type 'G' has an effect, zeroing all four shifts; changing to another type
// leaves the shifts as they are.
void UsuariosLinha::tipoAlterado() {
    data::Query& q = Q_UsuarioLinhaProducao;
    if (q.fieldByName(QStringLiteral("TIPO_USUARIO")).asString() != QLatin1String("G")) {
        return;
    }
    for (const char* turno : {"TURNO1", "TURNO2", "TURNO3", "TURNO4"}) {
        q.fieldByName(QLatin1String(turno)).setValue(0);
    }
}

// For a manager the shift goes back to 0, so the second test fails and the other shifts are not
// touched. For other users, setting a shift to 1 clears the rest: with TURNO1 at 1, setting TURNO2
// to 1 leaves just TURNO2. Setting a shift to 0 changes nothing else, so a user may have none.
void UsuariosLinha::turnoAlterado(int n) {
    data::Query& q = Q_UsuarioLinhaProducao;
    const auto turno = [&](int i) -> data::Field& { return q.fieldByName(QStringLiteral("TURNO%1").arg(i)); };
    if (q.fieldByName(QStringLiteral("TIPO_USUARIO")).asString() == QLatin1String("G")) {
        turno(n).setValue(0);
    }
    if (!turno(n).isNull() && turno(n).asFloat() == 1.0) {
        for (int i = 1; i <= 4; ++i) {
            if (i != n) {
                turno(i).setValue(0);
            }
        }
    }
}

void UsuariosLinha::Q_UsuarioLinhaProducaoBeforePost() {
    data::Query& q = Q_UsuarioLinhaProducao;
    if (q.fieldByName(QStringLiteral("TIPO_USUARIO")).changed()) {
        tipoAlterado();
    }
    // Shifts are handled in ascending order, so the lowest one wins when several are turned on in
    // a single edit. If TURNO1 and TURNO3 both go from 0 to 1, the pass for 1 clears 3, and the
    // pass for 3 then finds no 1 to act on.
    for (int n = 1; n <= 4; ++n) {
        if (q.fieldByName(QStringLiteral("TURNO%1").arg(n)).changed()) {
            turnoAlterado(n);
        }
    }
}

// Shift n is held at index n - 1. A line without shifts answers four times false without querying;
// otherwise each shift needs its row in the table, so rows 1 and 2 alone give true, true, false,
// false.
std::array<bool, 4> UsuariosLinha::turnosVisiveis(bool utilizaTurno) const {
    std::array<bool, 4> visible{};
    for (int n = 1; n <= 4; ++n) {
        visible[static_cast<std::size_t>(n - 1)] =
            utilizaTurno &&
            !data::queryValue(
                 db_, QStringLiteral("select 1 from velta_pcp.turno_producao where id_turno_producao = :n"),
                 {{QStringLiteral("n"), n}})
                 .isNull();
    }
    return visible;
}

// ---- the close check

bool possuiSaidaAutomaticaFinal(data::Database& db, const Variant& idLinha) {
    // Several steps may enter by hand and leave automatically: the last of them decides.
    const Variant proxima = data::queryValue(
        db,
        QStringLiteral("select possui_proxima_etapa from (\n"
                       "select 1 entrada_manual_saida_auto, p.sequencia,\n"
                       "       case when exists (select 1 from velta_pcp.linha_producao_processo s\n"
                       "                          where s.id_linha_producao = p.id_linha_producao\n"
                       "                            and s.sequencia > p.sequencia) then 1 else 0 end"
                       " possui_proxima_etapa\n"
                       "  from velta_pcp.linha_producao_processo p\n"
                       " where p.id_linha_producao = :id_linha_producao\n"
                       "   and p.pesagem_entrada = 'M' and p.pesagem_saida = 'A') t\n"
                       " order by sequencia desc"),
        {{QStringLiteral("id_linha_producao"), idLinha}});
    // Null means that no step enters by hand and leaves automatically. Otherwise the value says
    // whether a later step follows the last such step: if steps 1 and 2 both qualify and 2 ends
    // the line, the first row read is step 2 with 0, and the answer is true. A step 3 after them
    // would turn it into 1, and the answer into false.
    return !proxima.isNull() && proxima.toInt() == 0;
}

// A line without an id, or one whose last manual-to-automatic step ends the line, passes straight
// away. Otherwise the automatic exit with the lowest sequence is taken and compared with the next
// step of its own group.
bool closeCheck(data::Database& db, const Variant& idLinha, Messages& messages) {
    if (idLinha.isNull() || possuiSaidaAutomaticaFinal(db, idLinha)) {
        return true;
    }
    bool refused = false;
    data::withQuery(
        db,
        QStringLiteral("select p.sequencia, p.agrupar from velta_pcp.linha_producao_processo p"
                       " where p.id_linha_producao = :id_linha_producao and p.pesagem_saida = 'A'"
                       " order by p.sequencia limit 1"),
        {{QStringLiteral("id_linha_producao"), idLinha}}, [&](data::Query& saida) {
            // No automatic exit means there is nothing to check, so refused stays false and the
            // line may close.
            if (saida.isEmpty()) {
                return;
            }
            const Variant entrada = data::queryValue(
                db,
                QStringLiteral(
                    "select coalesce(p.pesagem_entrada, ' ') from velta_pcp.linha_producao_processo p"
                    " where p.id_linha_producao = :id_linha_producao and p.agrupar = :agrupar"
                    " and p.sequencia > :sequencia order by p.sequencia limit 1"),
                {{QStringLiteral("id_linha_producao"), idLinha},
                 {QStringLiteral("agrupar"), saida.field(1).value()},
                 {QStringLiteral("sequencia"), saida.field(0).value()}});
            // Both a missing next step and one that does not enter automatically refuse the close.
            // If step 2 exits with 'A' in group 1, a step 3 of group 1 must enter with 'A'; a step
            // of another group is passed over. An exit step whose group is null finds no match and
            // is refused too.
            refused = entrada.isNull() || entrada.toString() != QLatin1String("A");
        });
    // The warning is shown after withQuery has returned, so the query callback does not wait for
    // the user.
    if (refused) {
        messages.show(
            MessageStyle::Warning,
            QCoreApplication::translate(
                "velta::production_line::LinhaDetalhe",
                "Atenção! Para existir uma pesagem de saída marcada como Automática, é necessário ter um "
                "processo seguinte agrupado, cuja a Pesagem de Entrada seja Automática."));
    }
    return !refused;
}

}  // namespace velta::production_line
