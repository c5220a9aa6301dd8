/*
 * Reads, fills in and checks the rows that give a production line its debit account for a material
 * family and group. abrir binds the id of the current line and loads its rows; the insert handler
 * gives a new row its key and line, and the before-post handler tests it before it enters the
 * cache. No handler here applies the cache, so a posted row stays pending until the caller applies
 * it.
 */
#include "production_line/linha_insumos.h"

#include "frame/shared_routines.h"
#include "production_line/linha_subtabelas.h"

namespace velta::production_line {

using data::Variant;

// GRUPO is joined on family and group together, because a group code is read within its family;
// the group code alone could match groups of other families. The inner joins leave out a row whose
// family, group or account is not found.
InsumosLinha::InsumosLinha(data::Database& db, data::Query& linha) : Q_Insumos(&db), db_(db), linha_(linha) {
    Q_Insumos.setSql(QStringList{
        QStringLiteral(
            "SELECT LC.*, F.NOME DESC_FAMILIA, G.NOME DESC_GRUPO, C.CONTA, C.DESCRICAO DESC_CONTA"),
        QStringLiteral("  FROM VELTA_PCP.LINHA_PRODUCAO_CONTABIL LC"),
        QStringLiteral(" INNER JOIN VELTA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = LC.CODIGO_FAMILIA"),
        QStringLiteral(" INNER JOIN VELTA_MAT.GRUPO G ON G.CODIGO_FAMILIA = LC.CODIGO_FAMILIA"),
        QStringLiteral("                            AND G.CODIGO_GRUPO = LC.CODIGO_GRUPO"),
        QStringLiteral(
            " INNER JOIN VELTA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = LC.CODIGO_CONTA_DEBITO"),
        QStringLiteral(" WHERE LC.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral(" ORDER BY LC.CODIGO_FAMILIA, LC.CODIGO_GRUPO, LC.CODIGO_CONTA_DEBITO")});
    Upd_Insumos = insumoTable().updateSql();
    Q_Insumos.setCachedUpdates(true);
    Q_Insumos.setUpdateObject(&Upd_Insumos);
    Q_Insumos.afterInsert = [this](data::Query&) { Q_InsumosAfterInsert(); };
    Q_Insumos.beforePost = [this](data::Query&) { Q_InsumosBeforePost(); };
}

InsumosLinha::~InsumosLinha() = default;

// The id is read from the line record at each call, so after a move to another line the old rows
// stay until abrir runs again.
void InsumosLinha::abrir() {
    Q_Insumos.close();
    Q_Insumos.param(kIdLinha).setValue(linha_.fieldByName(kIdLinha).value());
    Q_Insumos.open();
}

void InsumosLinha::Q_InsumosAfterInsert() {
    Q_Insumos.fieldByName(QStringLiteral("id_linha_producao_contabil"))
        .setValue(frame::ProximaSequencia(db_, QStringLiteral("velta_pcp.sq_linha_producao_contabil")));
    Q_Insumos.fieldByName(QStringLiteral("id_linha_producao")).setValue(linha_.fieldByName(kIdLinha).value());
}

// The null checks come before the query on the group: a null code would match no row there, and
// the user would be told of an inactive group instead of a missing value. No check returns after
// recusar, so the handler relies on that call to stop the post.
void InsumosLinha::Q_InsumosBeforePost() {
    const data::Field& grupo = Q_Insumos.fieldByName(QStringLiteral("codigo_grupo"));
    const data::Field& familia = Q_Insumos.fieldByName(QStringLiteral("codigo_familia"));
    if (grupo.isNull()) {
        recusar(avisador,
                {tr("É obrigatório informar o grupo! Por favor verifique!"), MessageStyle::Error, {}});
    }
    if (familia.isNull()) {
        recusar(avisador,
                {tr("É obrigatório informar a família! Por favor verifique!"), MessageStyle::Error, {}});
    }
    if (Q_Insumos.fieldByName(QStringLiteral("codigo_conta_debito")).isNull()) {
        recusar(avisador, {tr("É obrigatório informar a conta contábil de débito! Por favor verifique!"),
                           MessageStyle::Error,
                           {}});
    }
    const Variant ativo = data::queryValue(db_,
                                           QStringLiteral("select ativo from velta_mat.grupo\n"
                                                          " where codigo_grupo = :codigo_grupo\n"
                                                          "   and codigo_familia = :codigo_familia"),
                                           {{QStringLiteral("codigo_grupo"), grupo.value()},
                                            {QStringLiteral("codigo_familia"), familia.value()}});
    // A null covers a group that does not exist in the given family as well as one whose ativo is
    // empty; both are refused like ativo 0, while ativo 1 passes.
    if (ativo.isNull() || ativo.toFloat() == 0) {
        recusar(avisador, {tr("Atenção! O grupo informado não está ativo! Por favor verifique!"),
                           MessageStyle::Error, QStringLiteral("CODIGO_FAMILIA")});
    }
}

}  // namespace velta::production_line
