#include "labels/box_number.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/shared_routines.h"
#include "labels/etiqueta.h"
#include "labels/number_format.h"

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

QString GerarNumeroCaixa(velta::data::Database& db, TEtiqueta& etiqueta) {
    try {
        Variant codigo = velta::data::queryValue(
            db,
            QStringLiteral("select lp.codigo_fabrica from velta_pcp.linha_producao lp "
                           "where lp.id_linha_producao = :id_linha_producao"),
            {NamedValue{QStringLiteral("id_linha_producao"), Variant(etiqueta.idLinhaProducao),
                        ParamType::Float}});
        etiqueta.codigoFabricaCodBar = codigo.toString();
    } catch (const velta::data::DatabaseError&) {
        // The plant code stays as it was.
    }

    try {
        Variant empresa = velta::frame::BuscaValor(
            db, QStringLiteral("VELTA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
            QStringLiteral("ID_LINHA_PRODUCAO"), {}, Variant(etiqueta.idLinhaProducao));
        QString mascara;
        std::int64_t imprimeEmpresa = 0;
        velta::data::withQuery(
            db,
            QStringLiteral("select p.*, e.sif, p.imprime_empresa from velta_pcp.parametro_numero_etiqueta p, "
                           "velta_fis.empresa e where p.codigo_empresa = e.codigo_empresa "
                           "and e.codigo_empresa = :codigo_empresa"),
            {NamedValue{QStringLiteral("codigo_empresa"), empresa, ParamType::Float}},
            [&](velta::data::Query& q) {
                if (!q.isEmpty()) {
                    q.first();
                    mascara = q.fieldByName(QStringLiteral("formato_numero_caixa")).asString();
                    imprimeEmpresa = q.fieldByName(QStringLiteral("imprime_empresa")).asInteger();
                }
            });
        double n = velta::frame::ProximaSequencia(db, QStringLiteral("VELTA_PCP.SQ_NUMERO_CAIXA"));
        QString numero = formatarNumero(n, mascara.isEmpty() ? QStringLiteral("00000000") : mascara);
        if (imprimeEmpresa == 1) {
            bool ok = false;
            double fabrica = etiqueta.codigoFabricaCodBar.trimmed().toDouble(&ok);
            if (!ok) {
                return {};
            }
            numero += formatarNumero(fabrica, QStringLiteral("000"));
        }
        return numero;
    } catch (const velta::data::Error&) {
        return {};
    }
}

}  // namespace velta::labels
