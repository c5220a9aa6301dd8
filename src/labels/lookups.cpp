/*
 * Small database lookups that run on the connection the caller passes in, plus a helper that
 * writes an identifier without trailing zeros. They share no state, and values reach the database
 * as bound parameters.
 */
#include "labels/lookups.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

// Identifiers cannot be bound, so table and column names are joined into the text and only the key
// travels as :chave.
Variant buscaValor(velta::data::Database& db, const QString& table, const QString& column,
                   const QString& keyColumn, const Variant& key) {
    return velta::data::queryValue(
        db,
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
            keyColumn + QStringLiteral(" = :chave"),
        {NamedValue{QStringLiteral("chave"), Variant(key.toString()), ParamType::Unknown}});
}

// nextval advances the sequence even if the surrounding transaction is rolled back, so gaps are
// normal. Any DatabaseError is replaced by the message with the trimmed name.
double proximaSequencia(velta::data::Database& db, const QString& sequence) {
    QString name = sequence.trimmed();
    try {
        Variant v =
            velta::data::queryValue(db, QStringLiteral("SELECT nextval(:seq) SEQUENCIAL"),
                                    {NamedValue{QStringLiteral("seq"), Variant(name), ParamType::Text}});
        return v.toFloat();
    } catch (const velta::data::DatabaseError&) {
        throw velta::data::DatabaseError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

void setarDataUtilizacaoLayout(velta::data::Database& db, double idLayout) {
    velta::data::executeSql(
        db, QStringLiteral("select velta_ven.pkg_layout_exp__setar_data_utilizacao(:id_layout_exp)"),
        {NamedValue{QStringLiteral("id_layout_exp"), Variant(idLayout), ParamType::Float}});
}

QString decimalPlano(double value) {
    QString s = QString::number(value, 'f', 10);
    if (s.contains(u'.')) {
        // Stops at the point, so 100 loses its decimals but keeps its own zeros.
        while (s.endsWith(u'0')) {
            s.chop(1);
        }
        if (s.endsWith(u'.')) {
            s.chop(1);
        }
    }
    return s;
}

}  // namespace velta::labels
