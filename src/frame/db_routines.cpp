#include "frame/db_routines.h"

#include "data/errors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <unistd.h>

#include <stdexcept>

namespace velta::frame {

using velta::data::Database;
using velta::data::ParamType;
using velta::data::Query;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

Database& dataBase() {
    return Database::byAlias(kDataBase);
}

}  // namespace

QString upperAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return out;
}

DateTime DataHoraServidor() {
    DateTime result;
    velta::data::withQuery(dataBase(), QStringLiteral("SELECT velta.sysdate() \"Data\""), {},
                           [&](Query& q) { result = q.fieldByName(QStringLiteral("Data")).asDateTime(); });
    return result;
}

Variant EmpresaAtual() {
    const Variant v =
        velta::data::queryValue(dataBase(), QStringLiteral("select VELTA.PKG_VELTA__Get_Empresa() EMPRESA"));
    return Variant(v.toInt());
}

QString NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) {
        return QStringLiteral("<Todas>");
    }
    const Variant v = velta::data::queryValue(
        dataBase(),
        QStringLiteral("select RAZAO_SOCIAL NOME from VELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
        {{QStringLiteral("empresa"), Variant(codigoEmpresa), ParamType::Float}});
    return upperAscii(v.toString());
}

QImage LogotipoEmpresa() {
    QImage image;
    try {
        velta::data::withQuery(dataBase(),
                               QStringLiteral("SELECT LOGOTIPO FROM VELTA_FIS.EMPRESA\n"
                                              " WHERE CODIGO_EMPRESA = VELTA.PKG_VELTA__GET_EMPRESA()"),
                               {}, [&](Query& q) {
                                   if (q.isEmpty()) {
                                       return;
                                   }
                                   velta::data::Field& logo = q.fieldByName(QStringLiteral("LOGOTIPO"));
                                   if (!logo.isNull()) {
                                       image.loadFromData(logo.asBytes());
                                   }
                               });
    } catch (const std::exception&) {
        image = QImage();  // no logo rather than a failed report
    }
    return image;
}

QString UsuarioBanco() {
    return velta::data::queryValue(dataBase(), QStringLiteral("select session_user \"USER\"")).toString();
}

Variant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                   const QString& condition, const Variant& keyValue) {
    Query q(&dataBase());
    QStringList lines{QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                      QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1")};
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

double ProximaSequencia(const QString& sequenceName) {
    const QString name = sequenceName.trimmed();
    Database& db = dataBase();
    double value = 0;
    try {
        // Runs under a savepoint inside a transaction, so a missing sequence does not abort it.
        db.guarded([&] {
            value = velta::data::queryValue(db, QStringLiteral("SELECT nextval(:seq) SEQUENCIAL"),
                                            {{QStringLiteral("seq"), Variant(name), ParamType::Text}})
                        .toFloat();
        });
    } catch (const std::exception&) {
        throw std::runtime_error(
            (QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!")).toStdString());
    }
    return value;
}

void SetarDataUtilizacaoLayout(const QString& databaseName, double idLayout) {
    velta::data::executeSql(
        Database::byAlias(databaseName),
        QStringLiteral(" select velta_ven.pkg_layout_exp__setar_data_utilizacao(:id_layout_exp) "),
        {{QStringLiteral("id_layout_exp"), Variant(idLayout), ParamType::Float}});
}

bool RegistroAlterado(Query* query) {
    using velta::data::DataSetState;
    using velta::data::FieldKind;
    if (!query || !query->isActive()) {
        return false;
    }
    const DataSetState state = query->state();
    if (state != DataSetState::Insert && query->recNo() < 0) {
        return false;
    }
    for (int i = 0; i < query->fieldCount(); ++i) {
        velta::data::Field& f = query->field(i);
        if (f.kind() == FieldKind::Blob) {
            if (f.changed()) {
                return true;
            }
        } else if (state == DataSetState::Edit) {
            if (f.value().toString() != f.oldValue().toString()) {
                return true;
            }
        } else if (state == DataSetState::Insert) {
            if (!f.isNull()) {
                return true;
            }
        }
    }
    return false;
}

namespace {

enum class Rule { ReadOnly, Enabled, Container, Skip };

Rule ruleFor(QWidget* w) {
    const QString chosen = w->property("habilitaControles").toString();
    if (chosen == QLatin1String("readOnly")) {
        return Rule::ReadOnly;
    }
    if (chosen == QLatin1String("enabled")) {
        return Rule::Enabled;
    }
    if (chosen == QLatin1String("none")) {
        return Rule::Skip;
    }
    // A radio group is one control (the data-aware one is a group box holding its radio buttons).
    if (w->inherits("velta::ui::DBRadioGroup")) {
        return Rule::Enabled;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        return edit->inputMask().isEmpty() ? Rule::ReadOnly : Rule::Enabled;
    }
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w)) {
        return Rule::Enabled;
    }
    // Parts of Qt's own composite widgets (tab bar scrollers, scroll bars) are not the screen's controls.
    if (qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSlider*>(w)) {
        return Rule::Skip;
    }
    return Rule::Container;
}

}  // namespace

void HabilitaControles(QWidget* container, bool habilita) {
    if (!container) {
        return;
    }
    const auto children = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        switch (ruleFor(w)) {
            case Rule::ReadOnly:
                if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                    edit->setReadOnly(!habilita);
                } else if (!w->setProperty("readOnly", !habilita)) {
                    // A widget without a readOnly property: greyed out instead.
                    w->setEnabled(habilita);
                }
                break;
            case Rule::Enabled:
                w->setEnabled(habilita);
                break;
            case Rule::Container:
                HabilitaControles(w, habilita);
                break;
            case Rule::Skip:
                break;
        }
    }
}

QString NomeEstacao() {
    const QString client = qEnvironmentVariable("ClientName");
    const QString trimmed = client.trimmed();
    const bool useComputerName = trimmed.isEmpty() || client == QLatin1String("Console") ||
                                 client == QLatin1String("MS Sans Serif") || client.size() < 4 ||
                                 client.contains(QLatin1Char('?')) || client.contains(QChar(0x00FF));
    if (!useComputerName) {
        return upperAscii(client);
    }
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0) {
        buffer[0] = '\0';
    }
    // Computer names are at most 15 characters on the ERP's side.
    return upperAscii(QString::fromLocal8Bit(buffer).left(15));
}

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
        if (hi < 0 || lo < 0) {
            break;
        }
        bytes.append(static_cast<char>(hi * 16 + lo));
    }
    QString out;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes.at(i));
        const auto hi = static_cast<unsigned char>(bytes.at(i + 1));
        out.append(QChar(static_cast<char16_t>(hi << 8 | lo)));
    }
    return out;
}

bool UtilizaIntegApiCorvinel(Query& linha) {
    return linha.fieldByName(QStringLiteral("utiliza_integ_api_corvinel")).asInteger() == 1;
}

int ModoOperacaoIntegracao(Query& linha) {
    return static_cast<int>(linha.fieldByName(QStringLiteral("modo_operacao_integracao")).asInteger());
}

QString LerParametrosSessao() {
    Database& db = dataBase();
    QString lines;
    velta::data::withQuery(
        db, QStringLiteral("select * from velta.velta_session where name like '*BDE*%' order by n_value"), {},
        [&](Query& q) {
            velta::data::Field& name = q.fieldByName(QStringLiteral("name"));
            velta::data::Field& value = q.fieldByName(QStringLiteral("c_value"));
            for (q.first(); !q.eof(); q.next()) {
                lines += name.asString().remove(QStringLiteral("*BDE*")) + QLatin1Char('=') +
                         value.asString() + QStringLiteral("\r\n");
            }
        });
    velta::data::executeSql(db, QStringLiteral("delete from velta.velta_session where name like '*BDE*%'"));
    return lines;
}

Variant Iif(bool condicao, const Variant& seVerdadeiro, const Variant& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}

}  // namespace velta::frame
