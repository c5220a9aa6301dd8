/*
 * Manages the indicators attached to a production line and the coloured segments of each one.
 * IndicadoresLinha holds the line's indicator rows, and ItensIndicador works on the current one:
 * it lists the indicators that can be chosen, opens the segments and checks them. Both use cached
 * updates that are applied after each post or delete, and the range checks depend on this, because
 * they query the table and not the rows in memory. Optional callbacks tell the screen when the
 * list opens or the indicator type may have changed.
 */
#include "production_line/linha_indicadores.h"

#include "frame/shared_routines.h"
#include "production_line/linha_subtabelas.h"

namespace velta::production_line {

using data::DataSetState;
using data::Variant;

namespace {

// These names serve both as field names and as SQL parameter names, so they have to match the
// statements below letter by letter.
const QString kIdIndicador = QStringLiteral("ID_INDICADOR");
const QString kIdLinhaIndicador = QStringLiteral("ID_LINHA_PRODUCAO_INDICADOR");
const QString kIdItem = QStringLiteral("ID_LINHA_PRODUCAO_INDICADOR_IT");

// An exception from applyUpdates leaves before commitUpdates, so changes that failed are not
// confirmed in the cache.
void aplica(data::Query& q) {
    q.applyUpdates();
    q.commitUpdates();
}

}  // namespace

// The line's indicators ---------------------------------------------------------------------------

IndicadoresLinha::IndicadoresLinha(data::Database& db, data::Query& linha)
    : Q_Indicadores(&db), db_(db), linha_(linha) {
    // The two descriptions come from the view through an inner join, so an indicator that the view
    // does not return is missing from the list.
    Q_Indicadores.setSql(QStringList{
        QStringLiteral("SELECT LI.ID_LINHA_PRODUCAO_INDICADOR, LI.ID_INDICADOR, LI.ID_LINHA_PRODUCAO,"),
        QStringLiteral("       VI.DESCRICAO_INDICADOR, VI.DESCRICAO_TIPO"),
        QStringLiteral("  FROM VELTA_PCP.LINHA_PRODUCAO_INDICADOR LI"),
        QStringLiteral(" INNER JOIN VELTA_PCP.V_INDICADOR VI ON VI.ID_INDICADOR = LI.ID_INDICADOR"),
        QStringLiteral(" WHERE LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral(" ORDER BY LI.ID_INDICADOR")});
    UPD_Indicadores = indicadorTable().updateSql();
    Q_Indicadores.setCachedUpdates(true);
    Q_Indicadores.setUpdateObject(&UPD_Indicadores);
    // The handlers capture this, so the object must not change its address while the query is in
    // use. Delete shares the post handler because both just have to send the cached change.
    Q_Indicadores.afterOpen = [this](data::Query&) { Q_IndicadoresAfterOpen(); };
    Q_Indicadores.afterInsert = [this](data::Query&) { Q_IndicadoresAfterInsert(); };
    Q_Indicadores.afterPost = [this](data::Query&) { Q_IndicadoresAfterPost(); };
    Q_Indicadores.afterDelete = [this](data::Query&) { Q_IndicadoresAfterPost(); };
}

IndicadoresLinha::~IndicadoresLinha() = default;

// The line id is read at the time of the call, so the list does not follow when another line
// becomes current; it has to be opened again.
void IndicadoresLinha::abrir() {
    Q_Indicadores.close();
    Q_Indicadores.param(kIdLinha).setValue(linha_.fieldByName(kIdLinha).value());
    Q_Indicadores.open();
}

// A closed query answers false, so nothing can be added before the list has been loaded.
bool IndicadoresLinha::podeIncluir() const {
    return Q_Indicadores.isActive() && Q_Indicadores.recordCount() < kMaximo;
}

// The callback is optional and runs on opening, not after a post or delete, so the answer it was
// given holds until the list is opened again.
void IndicadoresLinha::Q_IndicadoresAfterOpen() {
    if (habilitaInclusao) {
        habilitaInclusao(podeIncluir());
    }
}

// The key is taken on insert and not on post, because the segments are linked to it and abrirItens
// reads it while the row may still be unsaved.
void IndicadoresLinha::Q_IndicadoresAfterInsert() {
    Q_Indicadores.fieldByName(kIdLinhaIndicador)
        .setValue(frame::ProximaSequencia(db_, QStringLiteral("VELTA_PCP.SQ_LINHA_PRODUCAO_INDICADOR")));
    Q_Indicadores.fieldByName(kIdLinha).setValue(linha_.fieldByName(kIdLinha).value());
}

void IndicadoresLinha::Q_IndicadoresAfterPost() {
    aplica(Q_Indicadores);
}

// Items of one line indicator -------------------------------------------------------------------

ItensIndicador::ItensIndicador(data::Database& db, IndicadoresLinha& indicadores)
    : Q_Indicadores(&db), Q_IndicadoresItens(&db), db_(db), indicadores_(indicadores) {
    // Lists the indicators not yet used on the line, plus the one the edited row already has. If
    // the line has 3 and 5 and the row being edited is 5, the subquery returns just 3, so 5 can
    // still be chosen. The <> test also drops null ids, a single one of which would make NOT IN
    // return no rows at all.
    Q_Indicadores.setSql(QStringList{
        QStringLiteral("SELECT VI.ID_INDICADOR, VI.DESCRICAO_INDICADOR, VI.TIPO"),
        QStringLiteral("  FROM VELTA_PCP.V_INDICADOR VI"),
        QStringLiteral(" WHERE VI.ID_INDICADOR NOT IN (SELECT LI.ID_INDICADOR"),
        QStringLiteral("                                 FROM VELTA_PCP.LINHA_PRODUCAO_INDICADOR LI"),
        QStringLiteral("                                WHERE LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral("                                  AND LI.ID_INDICADOR <> :ID_INDICADOR)"),
        QStringLiteral(" ORDER BY VI.ID_INDICADOR")});
    Q_IndicadoresItens.setSql(
        QStringList{QStringLiteral("SELECT I.ID_LINHA_PRODUCAO_INDICADOR_IT, I.ID_LINHA_PRODUCAO_INDICADOR,"),
                    QStringLiteral("       I.DESCRICAO_SEGMENTO, I.LIMITE_INICIAL, I.LIMITE_FINAL, I.COR"),
                    QStringLiteral("  FROM VELTA_PCP.LINHA_PRODUCAO_INDICADOR_ITEM I"),
                    QStringLiteral(" WHERE I.ID_LINHA_PRODUCAO_INDICADOR = :ID_LINHA_PRODUCAO_INDICADOR"),
                    QStringLiteral(" ORDER BY I.LIMITE_INICIAL, I.LIMITE_FINAL")});
    UPD_IndicadoresItens = indicadorItemTable().updateSql();
    Q_IndicadoresItens.setCachedUpdates(true);
    Q_IndicadoresItens.setUpdateObject(&UPD_IndicadoresItens);
    // Moving through the list may change the indicator type, so the screen is told on each scroll.
    Q_Indicadores.afterScroll = [this](data::Query&) {
        if (aposMudarTipo) {
            aposMudarTipo();
        }
    };
    // The format is set again after each open. Its three decimals match the step of 0.001 that
    // proximaFaixa adds.
    Q_IndicadoresItens.afterOpen = [this](data::Query& q) {
        for (const char* limite : {"LIMITE_INICIAL", "LIMITE_FINAL"}) {
            q.fieldByName(QLatin1String(limite)).displayFormat = QStringLiteral("##,###,##0.000");
        }
        if (aposAbrirItens) {
            aposAbrirItens();
        }
    };
    Q_IndicadoresItens.afterInsert = [this](data::Query&) { Q_IndicadoresItensAfterInsert(); };
    Q_IndicadoresItens.beforePost = [this](data::Query&) { Q_IndicadoresItensBeforePost(); };
    Q_IndicadoresItens.afterPost = [this](data::Query&) { Q_IndicadoresItensAfterPost(); };
    Q_IndicadoresItens.afterDelete = [this](data::Query&) { Q_IndicadoresItensAfterPost(); };
}

ItensIndicador::~ItensIndicador() = default;

// The steps depend on their order: the choices are opened first, a new row then takes one of them,
// and only after that can the list be placed on it and the segments loaded.
void ItensIndicador::abrir() {
    data::Query& li = linhaIndicador();
    const bool novo = li.state() == DataSetState::Insert;
    data::Field& indicador = li.fieldByName(kIdIndicador);
    Q_Indicadores.close();
    Q_Indicadores.param(kIdLinha).setValue(indicadores_.linha().fieldByName(kIdLinha).value());
    // A new row has no indicator of its own to keep in the list, so 0 is passed and the ones
    // already on the line stay excluded.
    Q_Indicadores.param(kIdIndicador).setValue(novo || indicador.isNull() ? Variant(0) : indicador.value());
    Q_Indicadores.open();
    // A new row starts with the first free indicator. When none is left the field is not touched.
    if (novo && !Q_Indicadores.isEmpty()) {
        Q_Indicadores.first();
        indicador.setValue(Q_Indicadores.fieldByName(kIdIndicador).value());
    }
    sincronizaLista();
    abrirItens();
}

void ItensIndicador::sincronizaLista() {
    const Variant indicador = linhaIndicador().fieldByName(kIdIndicador).value();
    if (!indicador.isNull()) {
        Q_Indicadores.locate(kIdIndicador, indicador);
    }
    // Called even when the row has no indicator and nothing was located, so that the screen does
    // not keep showing the previous type.
    if (aposMudarTipo) {
        aposMudarTipo();
    }
}

void ItensIndicador::abrirItens() {
    Q_IndicadoresItens.close();
    Q_IndicadoresItens.param(kIdLinhaIndicador)
        .setValue(linhaIndicador().fieldByName(kIdLinhaIndicador).value());
    Q_IndicadoresItens.open();
}

// Reads the rows by number instead of moving the list, since a move would fire afterScroll and
// with it aposMudarTipo. A closed or empty list, a null indicator and one that is not found all
// give 0, which the callers treat as a type without ranges.
int ItensIndicador::tipo() {
    if (!Q_Indicadores.isActive() || Q_Indicadores.isEmpty()) {
        return 0;
    }
    const Variant indicador = linhaIndicador().fieldByName(kIdIndicador).value();
    if (indicador.isNull()) {
        return 0;
    }
    const int colId = Q_Indicadores.fieldByName(kIdIndicador).index();
    const int colTipo = Q_Indicadores.fieldByName(QStringLiteral("TIPO")).index();
    for (int r = 0; r < Q_Indicadores.recordCount(); ++r) {
        if (Q_Indicadores.valueAt(r, colId).toFloat() == indicador.toFloat()) {
            return static_cast<int>(Q_Indicadores.valueAt(r, colTipo).toInt());
        }
    }
    return 0;
}

// The indicator may be changed while its row is new or has no segments. Once a saved row has
// segments it is locked, because their limits were entered for that indicator's type.
bool ItensIndicador::indicadorTravado() const {
    return linhaIndicador().state() != DataSetState::Insert && Q_IndicadoresItens.isActive() &&
           Q_IndicadoresItens.recordCount() > 0;
}

// Reads the stored segments, so a highest end of 10.500 gives 10.501. Ranges include both limits,
// and starting at 10.500 would collide with the previous segment. With no segment stored, MAX is
// null and so is the sum.
double ItensIndicador::proximaFaixa() const {
    return data::queryValue(
               db_,
               QStringLiteral("SELECT (MAX(LIMITE_FINAL) + 0.001) PROXIMA_FAIXA\n"
                              "  FROM VELTA_PCP.LINHA_PRODUCAO_INDICADOR_ITEM\n"
                              " WHERE ID_LINHA_PRODUCAO_INDICADOR = :ID_LINHA_PRODUCAO_INDICADOR"),
               {{kIdLinhaIndicador, linhaIndicador().fieldByName(kIdLinhaIndicador).value()}})
        .toFloat();
}

// Type 2 works with ranges, so a new segment is given a start just after the last stored one. The
// other types leave the limit for the user.
void ItensIndicador::Q_IndicadoresItensAfterInsert() {
    data::Query& q = Q_IndicadoresItens;
    if (tipo() == 2) {
        q.fieldByName(QStringLiteral("LIMITE_INICIAL")).setValue(proximaFaixa());
    }
    q.fieldByName(kIdItem).setValue(
        frame::ProximaSequencia(db_, QStringLiteral("VELTA_PCP.SQ_LINHA_PRODUCAO_INDICADOR_IT")));
    q.fieldByName(kIdLinhaIndicador).setValue(linhaIndicador().fieldByName(kIdLinhaIndicador).value());
}

void ItensIndicador::Q_IndicadoresItensBeforePost() {
    data::Query& q = Q_IndicadoresItens;
    // The colour is required for all types, so this test stands before the one that lets the types
    // without ranges go.
    if (q.fieldByName(QStringLiteral("COR")).isNull()) {
        recusar(avisador, {tr("É Necessário informar a Cor"), MessageStyle::Warning, QStringLiteral("COR")});
    }
    if (tipo() != 2) {
        return;
    }
    // Equal limits are accepted as a range of a single value, while 10 to 9.5 is refused. A
    // missing limit skips this comparison.
    const data::Field& inicial = q.fieldByName(QStringLiteral("LIMITE_INICIAL"));
    const data::Field& final_ = q.fieldByName(QStringLiteral("LIMITE_FINAL"));
    // A range that ends before it starts covers nothing, and no later range could be checked
    // against it.
    if (!inicial.isNull() && !final_.isNull() && final_.asFloat() < inicial.asFloat()) {
        recusar(avisador,
                {tr("Atenção! A Faixa Final não pode ser menor que a Faixa Inicial. Por favor verifique."),
                 MessageStyle::Warning, QStringLiteral("LIMITE_FINAL")});
    }
    // Looks for another segment of the same indicator that starts (2) or ends (1) inside the new
    // range. The segment's own id is left out, or saving it again would collide with its stored
    // copy. BETWEEN includes both limits: with 0 to 10 stored, 10 to 20 is refused and 10.001 to
    // 20 passes. A null limit matches no row.
    const Variant retorno = data::queryValue(
        db_,
        QStringLiteral("SELECT 2 RETORNO\n"
                       "  FROM VELTA_PCP.LINHA_PRODUCAO_INDICADOR_ITEM\n"
                       " WHERE ID_LINHA_PRODUCAO_INDICADOR = :ID_LINHA_PRODUCAO_INDICADOR\n"
                       "   AND ID_LINHA_PRODUCAO_INDICADOR_IT <> :ID_LINHA_PRODUCAO_INDICADOR_IT\n"
                       "   AND LIMITE_INICIAL BETWEEN :FAIXA_INICIAL AND :FAIXA_FINAL\n"
                       "UNION ALL\n"
                       "SELECT 1 RETORNO\n"
                       "  FROM VELTA_PCP.LINHA_PRODUCAO_INDICADOR_ITEM\n"
                       " WHERE ID_LINHA_PRODUCAO_INDICADOR = :ID_LINHA_PRODUCAO_INDICADOR\n"
                       "   AND ID_LINHA_PRODUCAO_INDICADOR_IT <> :ID_LINHA_PRODUCAO_INDICADOR_IT\n"
                       "   AND LIMITE_FINAL BETWEEN :FAIXA_INICIAL AND :FAIXA_FINAL"),
        {{kIdLinhaIndicador, q.fieldByName(kIdLinhaIndicador).value()},
         {kIdItem, q.fieldByName(kIdItem).value()},
         {QStringLiteral("FAIXA_INICIAL"), inicial.value(), data::ParamType::Float},
         {QStringLiteral("FAIXA_FINAL"), final_.value(), data::ParamType::Float}});
    // The number tells which of the new limits to name. With 10 to 20 stored, entering 5 to 12
    // finds the start 10 inside, gives 2 and names the final limit; entering 15 to 25 finds the
    // end 20 inside, gives 1 and names the initial one.
    if (!retorno.isNull()) {
        const QString faixa = retorno.toInt() == 1 ? tr("Inicial") : tr("Final");
        recusar(avisador,
                {tr("Atenção! A Faixa %1 informada já está dentro de outro intervalo de faixa cadastrado. "
                    "Por favor verifique.")
                     .arg(faixa),
                 MessageStyle::Warning, QString()});
    }
}

// Applied at once because proximaFaixa and the range check of the next segment read the table.
void ItensIndicador::Q_IndicadoresItensAfterPost() {
    aplica(Q_IndicadoresItens);
}

}  // namespace velta::production_line
