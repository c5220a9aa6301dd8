/*
 * Draws a box number and formats it for the label, all from one query. The row fills the plant
 * code in the request and the mask, company flag and number in local variables, which are then
 * joined into text. An empty result stands for a failed numbering, while a lost or restarting
 * server is thrown to the caller.
 */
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
    // One round trip: the line's plant code, its company's number format and the next number
    // (drawn whether or not the line or the format exist, as when each was read on its own).
    try {
        QString mascara;
        std::int64_t imprimeEmpresa = 0;
        double n = 0;
        velta::data::withQuery(
            db,
            QStringLiteral(
                "select lp.codigo_fabrica, p.formato_numero_caixa, p.imprime_empresa, "
                "nextval('velta_pcp.sq_numero_caixa') as numero "
                "from (select 1) um "
                "left join velta_pcp.linha_producao lp on lp.id_linha_producao = :id_linha_producao "
                "left join lateral (select p.formato_numero_caixa, p.imprime_empresa "
                "from velta_pcp.parametro_numero_etiqueta p, velta_fis.empresa e "
                "where p.codigo_empresa = e.codigo_empresa and e.codigo_empresa = lp.codigo_empresa "
                "limit 1) p on true"),
            {NamedValue{QStringLiteral("id_linha_producao"), Variant(etiqueta.idLinhaProducao),
                        ParamType::Float}},
            [&](velta::data::Query& q) {
                // The left joins hang on the one-row um, so there is a row to read even when the
                // line is unknown; its fields other than numero are then null.
                q.first();
                etiqueta.codigoFabricaCodBar = q.fieldByName(QStringLiteral("codigo_fabrica")).asString();
                mascara = q.fieldByName(QStringLiteral("formato_numero_caixa")).asString();
                imprimeEmpresa = q.fieldByName(QStringLiteral("imprime_empresa")).asInteger();
                n = q.fieldByName(QStringLiteral("numero")).asFloat();
            });
        QString numero = formatarNumero(n, mascara.isEmpty() ? QStringLiteral("00000000") : mascara);
        if (imprimeEmpresa == 1) {
            bool ok = false;
            double fabrica = etiqueta.codigoFabricaCodBar.trimmed().toDouble(&ok);
            if (!ok) {
                // The sequence value is already spent here, so a bad plant code leaves a gap in
                // the numbers.
                return {};
            }
            // Number 123 with the default mask and plant code 7 gives 00000123007.
            numero += formatarNumero(fabrica, QStringLiteral("000"));
        }
        return numero;
    } catch (const velta::data::DatabaseError& e) {
        // PostgreSQL's 57P codes cover server shutdown and startup, such as 57P01 and 57P03.
        if (e.connectionLost() || e.sqlState().startsWith(QLatin1String("57P"))) {
            throw;
        }
        return {};
    } catch (const velta::data::Error&) {
        return {};
    }
}

}  // namespace velta::labels
