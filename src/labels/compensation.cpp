#include "labels/compensation.h"

#include "data/query.h"
#include "labels/etiqueta.h"

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

void compensarEtiqueta(velta::data::Database& db, const TEtiqueta& e, const QString& motivo) {
    const bool reprocessa = e.reprocessamento == 1;
    if (!e.atualizaPrateleira && !e.geraLoteEntrada && !reprocessa) {
        return;
    }
    velta::data::executeSql(
        db,
        QStringLiteral("select /*PRG#7320*/ velta_pcp.etiqueta__cancelar(:atualiza_prateleira, "
                       ":gera_lote_entrada, :id_lote_entrada, :motivo, :reprocessamento, :id_lote_anterior, "
                       ":numero_caixa, :sequencial_produto, :peso, :id_linha_producao)"),
        {NamedValue{QStringLiteral("atualiza_prateleira"), Variant(e.atualizaPrateleira ? 1 : 0),
                    ParamType::Integer},
         NamedValue{QStringLiteral("gera_lote_entrada"), Variant(e.geraLoteEntrada ? 1 : 0),
                    ParamType::Integer},
         NamedValue{QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, ParamType::Float},
         NamedValue{QStringLiteral("motivo"), Variant(motivo), ParamType::Text},
         NamedValue{QStringLiteral("reprocessamento"), Variant(reprocessa ? 1 : 0), ParamType::Integer},
         NamedValue{QStringLiteral("id_lote_anterior"), e.idLoteAnteriorRep, ParamType::Float},
         NamedValue{QStringLiteral("numero_caixa"), Variant(e.numeroCaixa), ParamType::Text},
         NamedValue{QStringLiteral("sequencial_produto"), Variant(e.sequencialProduto), ParamType::Float},
         NamedValue{QStringLiteral("peso"), Variant(e.pesoLiquido), ParamType::Float},
         NamedValue{QStringLiteral("id_linha_producao"), Variant(e.idLinhaProducao), ParamType::Float}});
}

}  // namespace velta::labels
