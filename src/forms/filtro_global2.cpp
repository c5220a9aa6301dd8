/*
 * Lets the user build a list of criteria in a modal dialog and turns them into the WHERE section
 * of a caller's query. Filtro drives the run: it loads the query's column names, shows the dialog
 * and, once accepted, has filterSection walk the criteria rows while condition writes one SQL line
 * for each. The result goes into a copy of the statement, which testStatement opens as a trial;
 * the caller's query changes only after that succeeds. ParametersValues holds the caller's
 * parameter values meanwhile, because both the trial and the rewritten query need them.
 */
#include "forms/filtro_global2.h"

#include "data/text.h"
#include "forms/clause_markers.h"
#include "forms/entry_grid5.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::forms {

using data::FieldKind;
using data::Query;
using data::Variant;

namespace {

// Ties the item the user picks to its SQL operator. Three items share LIKE, so condition looks at
// the item, not at the SQL, to decide where the wildcards go.
struct Operator {
    const char* item;
    const char* sql;
};

// The operator items, as the list shows them (sorted).
constexpr Operator kOperators[] = {
    {"CONTENDO", "LIKE"},   {"DENTRO", "IN"}, {"DIFERENTE", "<>"},   {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"}, {"IGUAL", "="},   {"INICIADO", "LIKE"},  {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="},  {"MENOR", "<"},   {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"},
};

QString trimmedField(Query& q, const char* name) {
    return q.fieldByName(QString::fromLatin1(name)).asString().trimmed();
}

// Thrown inside the building of a condition when a date is invalid.
struct InvalidDate {};
// Thrown inside the building of a condition when a value holds a NUL character.
struct NulCharacter {};

// Gives a query's parameters the remembered values, by position.
void restoreParameters(Query& q, const std::vector<data::Param>& values) {
    for (int i = 0; i < q.params().size() && i < static_cast<int>(values.size()); ++i) {
        const data::Param& from = values[static_cast<std::size_t>(i)];
        // A parameter the caller left unbound stays as the new statement made it, instead of being
        // given an empty value.
        if (!from.isBound()) {
            continue;
        }
        data::Param& to = q.params()[i];
        to.setType(from.type());
        if (from.hasBlob()) {
            to.setBlob(from.blob());
        } else {
            to.setValue(from.value());
        }
    }
}

}  // namespace

QString sqlOperator(const QString& item) {
    for (const Operator& op : kOperators) {
        if (item == QLatin1String(op.item)) {
            return QString::fromLatin1(op.sql);
        }
    }
    return {};
}

// Doubles the quotes so that the text cannot end its own literal: O'Brien becomes 'O''Brien'. A
// text with a backslash takes the other form, so a\b becomes E'a\\b'.
QString textLiteral(const QString& value) {
    QString inner = value;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (inner.contains(QLatin1Char('\\'))) {
        // An escape-string literal reads the same whatever standard_conforming_strings says.
        inner.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        return QStringLiteral("E'") + inner + QLatin1Char('\'');
    }
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

std::optional<QString> numberLiteral(const QString& typed) {
    const QString t = typed.trimmed();
    // As the session writes numbers ("1.000,5" in Portuguese): written in SQL's notation.
    if (data::readNumber(t)) {
        // With a decimal comma, "1.000,5" loses its dot and its comma becomes a dot, giving
        // 1000.5; with a decimal point, "1,000.5" gives the same.
        const bool comma = data::decimalMark() == data::DecimalMark::Comma;
        const QChar thousands = comma ? QLatin1Char('.') : QLatin1Char(',');
        const QChar decimal = comma ? QLatin1Char(',') : QLatin1Char('.');
        QString out;
        for (QChar c : t) {
            if (c != thousands) {
                out += c == decimal ? QLatin1Char('.') : c;
            }
        }
        return out;
    }
    // Or in SQL's own notation: ".5", "5.", "1e1".
    static const QRegularExpression sql(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    // Tried second, so a text that both notations accept keeps the session's meaning. The pattern
    // admits only digits, signs, one point and an exponent, which is why the text can be returned
    // unchanged.
    if (sql.match(t).hasMatch()) {
        return t;
    }
    return std::nullopt;
}

// Splits at the commas outside quotes, then rewrites each item as a number or a text literal. For
// example 1, 'a,b', 3 becomes (1, 'a,b', 3), as the comma between the quotes does not split. One
// item that is neither rejects the whole list, and so does a quote left open.
std::optional<QString> inList(const QString& typed) {
    static const QRegularExpression quoted(QStringLiteral("^'([^']|'')*'$"));
    QStringList items;
    QString current;
    bool inQuote = false;
    for (QChar c : typed) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;  // a doubled quote toggles twice
        }
        if (c == QLatin1Char(',') && !inQuote) {
            items.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (inQuote) {
        return std::nullopt;
    }
    items.append(current);
    QStringList out;
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        if (auto n = numberLiteral(item); n && !item.contains(QLatin1Char(','))) {
            out.append(*n);
        } else if (quoted.match(item).hasMatch()) {
            // The outer quotes are cut off and the inner pairs reduced to single quotes first;
            // textLiteral would otherwise double them a second time.
            out.append(
                textLiteral(item.mid(1, item.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"))));
        } else {
            return std::nullopt;
        }
    }
    return QLatin1Char('(') + out.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Builds the criteria query and the controls bound to it. The column list stays empty here, since
// its items depend on the query given to Filtro.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent)
    : ui::Form(parent),
      Q_Criterio(QStringLiteral("Data_Base")),
      DS_Criterio(this, &Q_Criterio),
      Upd_Criterio(criteriaUpdateSql()),
      QryTeste(QStringLiteral("Data_Base")) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    Q_Criterio.setSql(criteriaSql());
    Q_Criterio.setCachedUpdates(true);
    Q_Criterio.setUpdateObject(&Upd_Criterio);
    Q_Criterio.afterInsert = [this](Query&) { Q_CriterioAfterInsert(); };

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout();
    B_OK = addToolButton(bar, "B_OK");
    B_Cancela = addToolButton(bar, "B_Cancela");
    bar->addStretch(1);
    B_Insere = addToolButton(bar, "B_Insere");
    B_Remove = addToolButton(bar, "B_Remove");
    layout->addLayout(bar);

    DBCtrlGrid1 = new ui::DBGrid(this, &DS_Criterio);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setReadOnly(true);
    DBCtrlGrid1->view()->setMinimumHeight(8 * DBCtrlGrid1->view()->verticalHeader()->defaultSectionSize() +
                                          30);
    layout->addWidget(DBCtrlGrid1, 1);

    auto* panel = new QGridLayout();
    DBComboBox3 = new ui::DBComboBox(this);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = new ui::DBComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox2 = new ui::DBComboBox(this);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    for (const Operator& op : kOperators) {
        DBComboBox2->addItem(QString::fromLatin1(op.item));
    }
    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2 = new ui::DBEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBComboBox3->bind(&DS_Criterio, QStringLiteral("conector"));
    DBComboBox1->bind(&DS_Criterio, QStringLiteral("campo"));
    DBComboBox2->bind(&DS_Criterio, QStringLiteral("operador"));
    DBEdit1->bind(&DS_Criterio, QStringLiteral("valor1"));
    DBEdit2->bind(&DS_Criterio, QStringLiteral("valor2"));
    auto heading = [this](const char* name) {
        // The labels get names but no text: retranslate finds them by these names and dereferences
        // the result, so the names in both places must match.
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    panel->addWidget(heading("Label1"), 0, 0);
    panel->addWidget(heading("Label2"), 0, 1);
    panel->addWidget(heading("Label3"), 0, 2);
    panel->addWidget(heading("Label4"), 0, 3, 1, 2);
    panel->addWidget(DBComboBox3, 1, 0);
    panel->addWidget(DBComboBox1, 1, 1);
    panel->addWidget(DBComboBox2, 1, 2);
    panel->addWidget(DBEdit1, 1, 3);
    panel->addWidget(DBEdit2, 1, 4);
    layout->addLayout(panel);

    connect(B_OK, &QToolButton::clicked, this, [this] { ui::guarded([&] { B_OK1Click(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { ui::guarded([&] { B_Cancela1Click(); }); });
    connect(B_Insere, &QToolButton::clicked, this, [this] {
        ui::guarded([&] {
            // A row still being typed is posted first, so that starting a new one does not lose
            // it.
            if (Q_Criterio.state() != data::DataSetState::Browse) {
                Q_Criterio.post();
            }
            Q_Criterio.insert();
        });
    });
    connect(B_Remove, &QToolButton::clicked, this, [this] {
        ui::guarded([&] {
            // A row not yet posted is dropped by cancelling its insertion; remove is kept for rows
            // that are already in the list.
            if (Q_Criterio.state() == data::DataSetState::Insert) {
                Q_Criterio.cancel();
            } else if (Q_Criterio.isActive() && !Q_Criterio.isEmpty()) {
                Q_Criterio.remove();
            }
        });
    });
    // textActivated fires when the user picks an item, not when the program changes the selection,
    // so moving between rows clears no values.
    connect(DBComboBox2, &QComboBox::textActivated, this,
            [this] { ui::guarded([&] { DBComboBox2Change(); }); });
    connect(&DS_Criterio, &ui::DataSource::changed, this, [this] { updateValueEdits(); });
    retranslate();
    resize(760, 360);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The callback captures this dialog, so it is dropped before the members are destroyed and
    // cannot be called on a half-destroyed object.
    Q_Criterio.afterInsert = nullptr;
}

void TF_FiltroGlobal2::retranslate() {
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Insere->setText(tr("Inserir"));
    B_Remove->setText(tr("Excluir"));
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(tr("Critério de Seleção"));
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(tr("Campo"));
    findChild<QLabel*>(QStringLiteral("Label3"))->setText(tr("Operador"));
    findChild<QLabel*>(QStringLiteral("Label4"))->setText(tr("Valor"));
    // The list's titles follow the headings (they showed the columns' own names).
    DBCtrlGrid1->setColumns({ui::GridColumn::of(QStringLiteral("conector"), tr("E/OU"), 40),
                             ui::GridColumn::of(QStringLiteral("campo"), tr("Campo"), 180),
                             ui::GridColumn::of(QStringLiteral("operador"), tr("Operador"), 110),
                             ui::GridColumn::of(QStringLiteral("valor1"), tr("Valor"), 160),
                             ui::GridColumn::of(QStringLiteral("valor2"), tr("Valor"), 160)});
}

// A new row starts as "E", first column, "IGUAL", which leaves only the value to type.
// CampoDefault is set by Filtro for the query at hand, before the dialog opens.
void TF_FiltroGlobal2::Q_CriterioAfterInsert() {
    Q_Criterio.fieldByName(QStringLiteral("conector")).setValue(Variant("E"));
    Q_Criterio.fieldByName(QStringLiteral("operador")).setValue(Variant("IGUAL"));
    if (trimmedField(Q_Criterio, "campo").isEmpty()) {
        Q_Criterio.fieldByName(QStringLiteral("campo")).setValue(Variant(CampoDefault));
    }
}

// Empties the values the chosen operator does not use, so that none linger in the row: NULO needs
// neither, ENTRE both, the others only valor1. Going from ENTRE to IGUAL, for instance, clears
// valor2 and keeps valor1.
void TF_FiltroGlobal2::DBComboBox2Change() {
    const QString op = trimmedField(Q_Criterio, "operador");
    if (Q_Criterio.state() == data::DataSetState::Browse) {
        Q_Criterio.edit();
    }
    if (op == QLatin1String("NULO")) {
        Q_Criterio.fieldByName(QStringLiteral("valor1")).setNull();
        Q_Criterio.fieldByName(QStringLiteral("valor2")).setNull();
    } else if (op != QLatin1String("ENTRE")) {
        Q_Criterio.fieldByName(QStringLiteral("valor2")).setNull();
    }
}

// Locks the edits by the same rule that DBComboBox2Change uses to clear them: NULO locks both,
// ENTRE opens both, another operator opens only the first. Without a row they keep their last
// state.
void TF_FiltroGlobal2::updateValueEdits() {
    if (!Q_Criterio.isActive() || Q_Criterio.isEmpty()) {
        return;
    }
    const QString op = Q_Criterio.fieldByName(QStringLiteral("operador")).asString().trimmed();
    const bool first = op != QLatin1String("NULO");
    const bool second = op == QLatin1String("ENTRE");
    DBEdit1->setReadOnly(!first);
    DBEdit1->setCursor(first ? Qt::IBeamCursor : Qt::ForbiddenCursor);
    DBEdit2->setReadOnly(!second);
    DBEdit2->setCursor(second ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::B_OK1Click() {
    // Text still in an edit is passed to the row first. This may change the row's state, so the
    // state is tested only afterwards; if post then throws, accept is not reached and the dialog
    // stays open.
    DBEdit1->updateRecord();
    DBEdit2->updateRecord();
    if (Q_Criterio.state() == data::DataSetState::Edit || Q_Criterio.state() == data::DataSetState::Insert) {
        Q_Criterio.post();
    }
    accept();
}

void TF_FiltroGlobal2::B_Cancela1Click() {
    reject();
}

// Writes the current criteria row as one line of the WHERE section, or gives nullopt when the row
// makes no valid condition. A second row with "E", an integer column, ENTRE, 10 and 20 gives AND,
// the quoted column name and BETWEEN 10 AND 20. The first row's connector is ignored, as nothing
// stands before it.
std::optional<QString> TF_FiltroGlobal2::condition(Query& query, bool first) {
    const QString campo = trimmedField(Q_Criterio, "campo");
    const data::Field& field = query.fieldByName(campo);  // an unknown column is the layer's error
    const QString item = trimmedField(Q_Criterio, "operador");
    const QString op = sqlOperator(item);
    if (op.isEmpty()) {
        return std::nullopt;
    }
    QString connector;
    if (!first) {
        const QString c = trimmedField(Q_Criterio, "conector");
        if (c == QLatin1String("E")) {
            connector = QStringLiteral("AND");
        } else if (c == QLatin1String("OU")) {
            connector = QStringLiteral("OR");
        } else {
            return std::nullopt;
        }
    }
    const bool like = op == QLatin1String("LIKE");
    // The wildcards are joined to the text before it is quoted: abc becomes '%abc%' for CONTENDO,
    // 'abc%' for INICIADO and '%abc' for FINALIZADO.
    const QString before = (item == QLatin1String("CONTENDO") || item == QLatin1String("FINALIZADO"))
                               ? QStringLiteral("%")
                               : QString();
    const QString after = (item == QLatin1String("CONTENDO") || item == QLatin1String("INICIADO"))
                              ? QStringLiteral("%")
                              : QString();
    auto value = [&](const QString& typedRaw) -> std::optional<QString> {
        const QString typed = typedRaw.trimmed();
        if (typed.contains(QChar(u'\0'))) {
            throw NulCharacter{};
        }
        switch (field.kind()) {
            case FieldKind::Text:
            case FieldKind::LongText:
                return textLiteral(like ? before + typed + after : typed);
            case FieldKind::Date:
            case FieldKind::DateTime: {
                const QString text = like ? before + typed + after : typed;
                // One or two digits for the day and the month ("1/3/2024"), four for the year.
                const QDate d = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
                if (!d.isValid()) {
                    throw InvalidDate{};
                }
                // The literal is written from the parsed date, not from the typed text: "1/3/2024"
                // gives '01/03/2024', so only digits and slashes get between the quotes.
                return QStringLiteral("TO_DATE('") + d.toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral("', 'DD-MM-YYYY')");
            }
            case FieldKind::Integer:
            case FieldKind::Float:
            case FieldKind::Blob:
                if (like) {
                    return std::nullopt;  // a number with wildcards is no number
                }
                return numberLiteral(typed);
        }
        return std::nullopt;
    };

    QString valuePart;
    if (item == QLatin1String("NULO")) {
        valuePart.clear();
    } else if (item == QLatin1String("DENTRO")) {
        const QString typed = trimmedField(Q_Criterio, "valor1");
        if (typed.contains(QChar(u'\0'))) {
            throw NulCharacter{};
        }
        // The items are not compared with the column's kind here; texts listed for a numeric
        // column are left for the trial statement to judge.
        const auto list = inList(typed);
        if (!list) {
            return std::nullopt;
        }
        valuePart = *list;
    } else {
        const auto v1 = value(Q_Criterio.fieldByName(QStringLiteral("valor1")).asString());
        if (!v1) {
            return std::nullopt;
        }
        valuePart = *v1;
        if (item == QLatin1String("ENTRE")) {
            const auto v2 = value(Q_Criterio.fieldByName(QStringLiteral("valor2")).asString());
            if (!v2) {
                return std::nullopt;
            }
            valuePart += QStringLiteral(" AND ") + *v2;
        }
    }
    // The column name is taken from the query's own field and not from the criteria row, and it is
    // quoted before it enters the statement.
    QString line = connector + QStringLiteral("  ") + quoteIdentifier(field.name()) + QLatin1Char(' ') + op;
    if (!valuePart.isEmpty()) {
        line += QLatin1Char(' ') + valuePart;
    }
    if (like && !valuePart.isEmpty()) {
        // No escape character: a "\" typed matches itself (as in the lookups), "%" and "_" keep
        // their meaning.
        line += QStringLiteral(" ESCAPE ''");
    }
    return line;
}

// Keeps the controls disabled while the cursor walks the rows, and enables them once on each way
// out. Two rows give four entries: the marker, "WHERE " and two conditions. No rows give an empty
// section, which is valid and must not be confused with nullopt.
std::optional<QStringList> TF_FiltroGlobal2::filterSection(Query& query) {
    QStringList section;
    bool valid = true;
    Q_Criterio.disableControls();
    try {
        Q_Criterio.first();
        bool first = true;
        while (!Q_Criterio.eof()) {
            std::optional<QString> line;
            try {
                line = condition(query, first);
            } catch (const InvalidDate&) {
                // Enabled before the message shows, because the SilentAbort thrown next passes
                // through a catch that only rethrows; enabling there too would upset the pairing
                // with disableControls.
                Q_Criterio.enableControls();
                ui::messageDlg(
                    tr("Data Inválida!") + QStringLiteral("\n\r") + tr("Formato válido : DD/MM/AAAA"),
                    ui::MsgIcon::Error, ui::Ok);
                throw data::SilentAbort();
            } catch (const NulCharacter&) {
                Q_Criterio.enableControls();
                ui::messageDlg(
                    tr("O valor do critério contém um caractere nulo, que não pode ser pesquisado. "
                       "Apague-o e digite o valor novamente."),
                    ui::MsgIcon::Error, ui::Ok);
                throw data::SilentAbort();
            }
            if (!line) {
                // One bad criterion rejects the whole section, since leaving it out would silently
                // select other rows than the user asked for.
                valid = false;
                break;
            }
            if (first) {
                section << kWhereMarker << QStringLiteral("WHERE ");
            }
            section << *line;
            first = false;
            Q_Criterio.next();
        }
    } catch (const data::SilentAbort&) {
        throw;
    } catch (...) {
        Q_Criterio.enableControls();
        throw;
    }
    Q_Criterio.enableControls();
    if (!valid) {
        return std::nullopt;
    }
    return section;
}

// Opens the lines as a trial and tells whether that worked. It relies on ParametersValues, so
// Filtro must have filled it before; a failure while closing also counts as a failed trial.
bool TF_FiltroGlobal2::testStatement(const QStringList& lines) {
    QryTeste.close();
    QryTeste.setSql(lines);
    restoreParameters(QryTeste, ParametersValues);
    bool opened = false;
    try {
        data::Database* db = QryTeste.database();
        auto run = [&] { QryTeste.open(); };
        if (db != nullptr) {
            db->guarded(run);  // inside a transaction the failure stays under a savepoint
        } else {
            run();
        }
        opened = true;
    } catch (...) {
        opened = false;  // any error only means the criteria do not make a valid statement
    }
    try {
        QryTeste.close();
    } catch (...) {
        opened = false;
    }
    return opened;
}

void TF_FiltroGlobal2::Filtro(Query& query) {
    // Empties the remembered values on each way out, including a cancelled dialog and an
    // exception, so that they do not outlast the call.
    struct ClearValues {
        std::vector<data::Param>& values;
        ~ClearValues() { values.clear(); }
    } clearValues{ParametersValues};

    DBComboBox1->clear();
    DBComboBox1->addItems(query.fieldNames());
    CampoDefault = query.fieldCount() > 0 ? query.field(0).name() : QString();
    // Copied while the query still has its old statement; restoreParameters puts the values back
    // by position after each setSql.
    ParametersValues.assign(query.params().begin(), query.params().end());
    QStringList working = query.sql();

    // Opened only when it is not active, so criteria left from an earlier call are offered again.
    if (!Q_Criterio.isActive()) {
        Q_Criterio.open();
    }
    Q_Criterio.first();
    // From here OK stays false until the last line, so a cancelled dialog, an invalid criterion
    // and an exception all read as not applied.
    OK = false;
    if (ui::showModal(this) != QDialog::Accepted) {
        return;
    }

    const std::optional<QStringList> section = filterSection(query);
    bool valid = section.has_value();
    if (valid) {
        setFilterSection(working, *section);
        // The test statement: the filter section closed by a condition that returns nothing.
        const int order = findMarker(working, kOrderByMarker);
        // The lines from the ORDER BY marker on are left out, so that the condition added next
        // follows the filter and not the sort.
        QStringList test = order >= 0 ? working.mid(0, order) : working;
        test << (section->isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
        valid = testStatement(test);
    }
    if (!valid) {
        ui::messageDlg(tr("Erro no Critério de Seleção!"), ui::MsgIcon::Error, ui::Ok);
        return;
    }
    // The caller's query is touched only from here on; on the earlier returns it keeps its
    // statement and its rows.
    query.close();
    query.setSql(working);
    restoreParameters(query, ParametersValues);
    query.open();
    OK = true;
}

}  // namespace velta::forms
