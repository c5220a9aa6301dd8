#include "labels/layout_exp.h"

#include "data/query.h"

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

std::optional<LayoutEtiqueta> lerLayout(velta::data::Database& db, double idLayout) {
    std::optional<LayoutEtiqueta> lido;
    velta::data::withQuery(
        db,
        QStringLiteral(
            "select /*PRG#7310*/ ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, SQL, ATIVO, "
            "coalesce(L.NOVO_LAYOUT, 0) NOVO_LAYOUT, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300dpi, "
            "LAYOUT_ETIQUETA_600dpi from velta_ven.layout_exp L where ID_LAYOUT_EXP = :ID_LAYOUT"),
        {NamedValue{QStringLiteral("ID_LAYOUT"), Variant(idLayout), ParamType::Float}},
        [&](velta::data::Query& q) {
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
            lido = std::move(l);
        });
    return lido;
}

}  // namespace velta::labels
