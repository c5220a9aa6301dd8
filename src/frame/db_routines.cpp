/*
 * Gives screens and reports short calls for common database and form work. Many functions only
 * find the shared database by its alias and pass the call on to the overload that takes a
 * Database. The others run small queries of their own, tell whether a record has been changed, or
 * lock and unlock the controls of a form by walking down its widgets.
 */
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

namespace velta::frame {

using velta::data::Database;
using velta::data::ParamType;
using velta::data::Query;

namespace {

// Has to equal the alias that TDataModule_Library gives its Database1.
const QString kDataBase = QStringLiteral("Data_Base");

// Looked up at each call and not kept, so no reference outlives the database registered at that
// moment.
Database& dataBase() {
    return Database::byAlias(kDataBase);
}

}  // namespace

DateTime DataHoraServidor() {
    return DataHoraServidor(dataBase());
}

Variant EmpresaAtual() {
    return EmpresaAtual(dataBase());
}

QString NomeEmpresa(double codigoEmpresa) {
    // Zero or less stands for all companies and is answered without a query.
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
                                       // Bytes that Qt cannot decode leave the image null, the
                                       // same result as a missing row or an empty field, so
                                       // callers need only test isNull().
                                       image.loadFromData(logo.asBytes());
                                   }
                               });
    } catch (const velta::data::DatabaseError&) {
        image = QImage();  // no logo rather than a failed report
    }
    return image;
}

QString UsuarioBanco() {
    return UsuarioBanco(dataBase());
}

Variant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                   const QString& condition, const Variant& keyValue) {
    return BuscaValor(dataBase(), table, column, keyColumn, condition, keyValue);
}

double ProximaSequencia(const QString& sequenceName) {
    return ProximaSequencia(dataBase(), sequenceName);
}

void SetarDataUtilizacaoLayout(const QString& databaseName, double idLayout) {
    SetarDataUtilizacaoLayout(Database::byAlias(databaseName), idLayout);
}

bool RegistroAlterado(Query* query) {
    using velta::data::DataSetState;
    using velta::data::FieldKind;
    if (!query || !query->isActive()) {
        return false;
    }
    const DataSetState state = query->state();
    // A record being inserted may have no row number yet; in the other states a negative number
    // means there is no current record.
    if (state != DataSetState::Insert && query->recNo() < 0) {
        return false;
    }
    for (int i = 0; i < query->fieldCount(); ++i) {
        velta::data::Field& f = query->field(i);
        // Blobs rely on their changed flag in each state, which avoids turning their contents into
        // text.
        if (f.kind() == FieldKind::Blob) {
            if (f.changed()) {
                return true;
            }
        } else if (state == DataSetState::Edit) {
            // Compared as text, so typing the same value again does not count as a change.
            if (f.value().toString() != f.oldValue().toString()) {
                return true;
            }
        } else if (state == DataSetState::Insert) {
            // A new record has no earlier values to compare with, so any filled field counts,
            // whether typed or set by code.
            if (!f.isNull()) {
                return true;
            }
        }
    }
    return false;
}

namespace {

enum class Rule { ReadOnly, Enabled, Container, Skip };

// The order of the tests decides the result. The widget's own habilitaControles property comes
// first, so a screen can overrule the rule for its kind; special classes come before the general
// kinds that would otherwise catch them.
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
        // A plain edit becomes read-only, so its text can still be selected and copied; one with
        // an input mask is disabled.
        return edit->inputMask().isEmpty() ? Rule::ReadOnly : Rule::Enabled;
    }
    // Of the combo boxes only the lookup combo, of the item views only the grid.
    if (w->inherits("velta::ui::DBLookupComboBox") || w->inherits("velta::ui::DBGrid")) {
        return Rule::Enabled;
    }
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
        return Rule::Enabled;
    }
    // Kinds the rules do not name keep their state: plain and data-aware combo boxes, other item
    // views, and the parts of Qt's own composite widgets (tab bar scrollers, scroll bars).
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w) ||
        qobject_cast<QAbstractSlider*>(w)) {
        return Rule::Skip;
    }
    // Panels, group boxes and other kinds are entered, not changed themselves. A label without
    // child widgets simply stays as it is.
    return Rule::Container;
}

}  // namespace

// Changes the widgets inside the container, never the container itself, and accepts null.
void HabilitaControles(QWidget* container, bool habilita) {
    if (!container) {
        return;
    }
    // Direct children only: the rule of each one decides whether to go deeper. A full search would
    // also reach the inner edit of a spin box, which is to be switched as a whole.
    const auto children = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        switch (ruleFor(w)) {
            case Rule::ReadOnly:
                // Other kinds get here only through the property value "readOnly"; a
                // QPlainTextEdit, for instance, has a readOnly property and takes the second
                // branch.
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

// Hands the parameters over once: the rows are deleted after reading, so a second call returns an
// empty string unless new ones were written.
QString LerParametrosSessao() {
    Database& db = dataBase();
    QString lines;
    velta::data::withQuery(
        db, QStringLiteral("select * from velta.velta_session where name like '*BDE*%' order by n_value"), {},
        [&](Query& q) {
            // The references are taken once and follow the current record as the loop advances.
            velta::data::Field& name = q.fieldByName(QStringLiteral("name"));
            velta::data::Field& value = q.fieldByName(QStringLiteral("c_value"));
            for (q.first(); !q.eof(); q.next()) {
                // A name "*BDE*LANG" with the value "1" becomes the line "LANG=1"; n_value in the
                // query sets the order of the lines.
                lines += name.asString().remove(QStringLiteral("*BDE*")) + QLatin1Char('=') +
                         value.asString() + QStringLiteral("\r\n");
            }
        });
    // Comes after the reading, so an error while reading leaves the rows in place.
    velta::data::executeSql(db, QStringLiteral("delete from velta.velta_session where name like '*BDE*%'"));
    return lines;
}

Variant Iif(bool condicao, const Variant& seVerdadeiro, const Variant& seFalso) {
    // Both values are worked out before the call, unlike with ?: itself, so neither argument may
    // depend on the condition being true or false.
    return condicao ? seVerdadeiro : seFalso;
}

}  // namespace velta::frame
