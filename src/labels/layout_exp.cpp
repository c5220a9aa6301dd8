/*
 * Reads one label layout row into a LayoutEtiqueta and, when a workstation is given, that
 * station's printer resolution code in the same statement. The SQL text and the parameter list
 * grow together: one branch adds the extra column and its two parameters, and the read at the end
 * tests the same pointer. An unknown identifier gives an empty optional, not an error.
 */
#include "labels/layout_exp.h"

#include "data/query.h"

#include <vector>

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

std::optional<LayoutEtiqueta> lerLayout(velta::data::Database& db, double idLayout,
                                        const EstacaoImpressao* estacao) {
    std::optional<LayoutEtiqueta> lido;
    QString sql = QStringLiteral(
        "select /*PRG#7310*/ ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, SQL, ATIVO, "
        "coalesce(L.NOVO_LAYOUT, 0) NOVO_LAYOUT, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300dpi, "
        "LAYOUT_ETIQUETA_600dpi");
    std::vector<NamedValue> parametros{
        NamedValue{QStringLiteral("ID_LAYOUT"), Variant(idLayout), ParamType::Float}};
    // The inner coalesce turns a null code into '', so the outer one falls back to '1' only when
    // the subselect finds no row at all.
    if (estacao != nullptr) {
        // The workstation's resolution as its own statement gives it: the first row's code, "1"
        // without a row.
        sql += QStringLiteral(
            ", coalesce((select /*PRG#7311*/ coalesce(RESOLUCAO_IMPRESSORA_ZEBRA, '') "
            "from velta_pcp.parametro_balanca where codigo_empresa = :codigo_empresa and estacao = :estacao "
            "limit 1), '1') RESOLUCAO_ESTACAO");
        parametros.push_back(NamedValue{QStringLiteral("codigo_empresa"), Variant(estacao->empresa.toInt()),
                                        ParamType::Integer});
        parametros.push_back(
            NamedValue{QStringLiteral("estacao"), Variant(estacao->estacao), ParamType::Text});
    }
    // The leading blank separates the table clause from whichever column came last, with or
    // without the station part.
    sql += QStringLiteral(" from velta_ven.layout_exp L where ID_LAYOUT_EXP = :ID_LAYOUT");
    velta::data::withQuery(db, sql, parametros, [&](velta::data::Query& q) {
        // Leaving here keeps lido empty, which is the answer for an identifier without a row.
        if (q.isEmpty()) {
            return;
        }
        q.first();
        LayoutEtiqueta l;
        l.id = idLayout;
        l.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
        l.prefixo = q.fieldByName(QStringLiteral("PREFIXO")).asString();
        l.extensao = q.fieldByName(QStringLiteral("EXTENSAO")).asString();
        l.tipo = q.fieldByName(QStringLiteral("TIPO")).asString();
        l.idIdioma = q.fieldByName(QStringLiteral("ID_IDIOMA")).value();
        l.sql = q.fieldByName(QStringLiteral("SQL")).asString();
        l.ativo = q.fieldByName(QStringLiteral("ATIVO")).value();
        l.novoLayout = static_cast<int>(q.fieldByName(QStringLiteral("NOVO_LAYOUT")).asInteger());
        l.modelos[0] = q.fieldByName(QStringLiteral("LAYOUT_ETIQUETA")).asString();
        l.modelos[1] = q.fieldByName(QStringLiteral("LAYOUT_ETIQUETA_300dpi")).asString();
        l.modelos[2] = q.fieldByName(QStringLiteral("LAYOUT_ETIQUETA_600dpi")).asString();
        // The column is in the result only when the branch above added it, so both tests of
        // estacao must stay alike.
        if (estacao != nullptr) {
            l.resolucaoEstacao = q.fieldByName(QStringLiteral("RESOLUCAO_ESTACAO")).asString();
        }
        lido = std::move(l);
    });
    return lido;
}

}  // namespace velta::labels
