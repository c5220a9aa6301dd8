/*
 * Small helpers shared by the screens: most run one short statement on the database the caller
 * passes in or read a field from the current row of a query that is already open. The last two
 * work without a database, one naming the workstation and the other decoding hexadecimal text.
 * They keep no state between calls, and database failures travel to the caller, reworded only
 * where a sequence number is fetched.
 */
#include "frame/shared_routines.h"

#include "data/database.h"
#include "data/query.h"

#include <unistd.h>

#include <stdexcept>

namespace velta::frame {

using velta::data::Database;
using velta::data::ParamType;
using velta::data::Query;
using velta::data::Variant;

velta::data::DateTime DataHoraServidor(Database& db) {
    velta::data::DateTime result;
    velta::data::withQuery(db, QStringLiteral("SELECT velta.sysdate() \"Data\""), {},
                           [&](Query& q) { result = q.fieldByName(QStringLiteral("Data")).asDateTime(); });
    return result;
}

QString UsuarioBanco(Database& db) {
    return velta::data::queryValue(db, QStringLiteral("select session_user \"USER\"")).toString();
}

// Reads the row the query stands on, so the caller must have opened and positioned it; a number
// other than 1 counts as no.
bool UtilizaIntegApiCorvinel(velta::data::Query& linha) {
    return linha.fieldByName(QStringLiteral("utiliza_integ_api_corvinel")).asInteger() == 1;
}

int ModoOperacaoIntegracao(velta::data::Query& linha) {
    return static_cast<int>(linha.fieldByName(QStringLiteral("modo_operacao_integracao")).asInteger());
}

// Table, column, key column and condition become part of the SQL text, and only the key value is
// bound. With T, NOME, ID and condition "A = 1" the statement reads SELECT NOME FROM T WHERE ID =
// :1 AND (A = 1). There is no ORDER BY, so the key should match one row at most.
Variant BuscaValor(Database& db, const QString& table, const QString& column, const QString& keyColumn,
                   const QString& condition, const Variant& keyValue) {
    Query q(&db);
    QStringList lines{QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                      QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from bypassing the key test.
    if (!condition.isEmpty()) {
        lines << QStringLiteral("AND (") + condition + QLatin1Char(')');
    }
    q.setSql(lines);
    // Sent untyped: the key column decides the type.
    q.param(QStringLiteral("1")).setValue(Variant(keyValue.isNull() ? QString() : keyValue.toString()));
    q.open();
    if (q.isEmpty()) {
        return {};
    }
    return q.field(0).value();
}

// PostgreSQL does not give a number back on rollback, so gaps are normal. A double holds whole
// numbers exactly up to 2^53.
double ProximaSequencia(Database& db, const QString& sequenceName) {
    const QString name = sequenceName.trimmed();
    double value = 0;
    try {
        // Runs under a savepoint inside a transaction, so a missing sequence does not abort it.
        db.guarded([&] {
            value = velta::data::queryValue(db, QStringLiteral("SELECT nextval(:seq) SEQUENCIAL"),
                                            {{QStringLiteral("seq"), Variant(name), ParamType::Text}})
                        .toFloat();
        });
    } catch (const velta::data::DatabaseError& e) {
        // A lost server is not a missing sequence: that failure goes on as it is.
        if (e.connectionLost() || e.sqlState().startsWith(QLatin1String("57P"))) {
            throw;
        }
        // The original SQLSTATE is kept, so a caller can still tell the cause behind the new
        // wording.
        throw velta::data::DatabaseError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"),
                                         e.sqlState());
    }
    return value;
}

velta::data::Variant EmpresaAtual(velta::data::Database& db) {
    const velta::data::Variant v =
        velta::data::queryValue(db, QStringLiteral("select VELTA.PKG_VELTA__Get_Empresa() EMPRESA"));
    return velta::data::Variant(v.toInt());
}

void SetarDataUtilizacaoLayout(Database& db, double idLayout) {
    velta::data::executeSql(
        db, QStringLiteral(" select velta_ven.pkg_layout_exp__setar_data_utilizacao(:id_layout_exp) "),
        {{QStringLiteral("id_layout_exp"), Variant(idLayout), ParamType::Float}});
}

// The ClientName variable wins when it is usable, otherwise the host name serves. " pc01 " passes
// with four trimmed characters and keeps its spaces in the result, while " pc1 " has three and
// falls back.
QString NomeEstacao() {
    const QString client = qEnvironmentVariable("ClientName");
    const QString trimmed = client.trimmed();
    // The checks of the name's content are made on the trimmed name; the name is returned as read.
    const bool useComputerName = trimmed.isEmpty() || trimmed == QLatin1String("Console") ||
                                 trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 ||
                                 client.contains(QLatin1Char('?')) || client.contains(QChar(0x00FF));
    if (!useComputerName) {
        return upperAscii(client);
    }
    // Zero-filled with the last byte withheld from the call, so the text stays terminated even
    // when a long name is cut.
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0) {
        buffer[0] = '\0';
    }
    // Computer names are at most 15 characters on the ERP's side.
    return upperAscii(QString::fromLocal8Bit(buffer).left(15));
}

// Two digits make a byte and two bytes make a UTF-16 unit, low byte first: "41004200" gives "AB".
QString HexParaString(const QString& hex) {
    auto digit = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            return u - '0';
        }
        if (u >= 'a' && u <= 'f') {
            return u - 'a' + 10;
        }
        if (u >= 'A' && u <= 'F') {
            return u - 'A' + 10;
        }
        return -1;
    };
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = digit(hex.at(i));
        const int lo = digit(hex.at(i + 1));
        // Decoding ends at the first invalid pair, and what came before it is still returned.
        if (hi < 0 || lo < 0) {
            break;
        }
        bytes.append(static_cast<char>(hi * 16 + lo));
    }
    QString out;
    // A leftover single byte is dropped: "410042" gives just "A".
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        // Unsigned, because a byte from 0x80 up could otherwise turn negative and spoil the
        // combined unit.
        const auto lo = static_cast<unsigned char>(bytes.at(i));
        const auto hi = static_cast<unsigned char>(bytes.at(i + 1));
        out.append(QChar(static_cast<char16_t>(hi << 8 | lo)));
    }
    return out;
}

}  // namespace velta::frame
