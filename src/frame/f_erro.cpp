/*
 * Shows a failure to the operator in a modal dialog and keeps its raw text for support staff to
 * copy. Translate picks the path: a text mentioning CTB_ONLINE runs the accounting-inconsistency
 * procedure and its screen, and other failures go to showTranslated, which asks the database for
 * the wording. Both paths first roll back a transaction open on "Data_Base", so work not yet
 * committed there is gone once an error is reported. The stored raw text and the memo's content
 * belong together, and technicalText joins them for the clipboard.
 */
#include "frame/f_erro.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/screen_registry.h"
#include "ui/dialog_service.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace velta::frame {

// Starts as null, and constructing a TF_Erro does not change it.
TF_Erro* F_Erro = nullptr;

namespace {

// One atomic unit: its own transaction, or a savepoint inside the caller's.
void atomically(velta::data::Database& db, const std::function<void()>& fn) {
    // Inside a caller's transaction nothing is committed here; whether the work lasts is still the
    // caller's decision.
    if (db.inTransaction()) {
        db.guarded(fn);
        return;
    }
    db.startTransaction();
    try {
        fn();
        db.commit();
    } catch (...) {
        // A failed commit ends up here as well. The exception is passed on after the rollback, so
        // the caller learns that none of the work was kept.
        db.rollback();
        throw;
    }
}

}  // namespace

// The window has no frame and so no title bar button to close it; the OK button and the menu's
// close entry both end it through SpeedButton1Click.
TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("F_Erro"));
    resize(520, 260);

    Image1 = new QLabel(this);  // background frame
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::StyledPanel);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Replaces the text box's built-in context menu: a right click now emits the signal that opens
    // PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setDefault(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The actions start without text because retranslate() fills it in, both at the end of this
    // constructor and after a change of language.
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));

    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    auto* body = new QHBoxLayout;
    body->addWidget(Image2);
    body->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    // The layout is set on the label itself, so Image1 becomes the parent of the icon, the text
    // and the button and draws its border around them.
    auto* frame = new QVBoxLayout(Image1);
    frame->addLayout(body, 1);
    frame->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Image1);

    retranslate();
}

void TF_Erro::retranslate() {
    setWindowTitle(QCoreApplication::translate("velta::frame::TF_Erro", "Mensagem"));
    SpeedButton1->setText(QCoreApplication::translate("velta::frame::TF_Erro", "&OK"));
    Copiarinformaestcnicas1->setText(
        QCoreApplication::translate("velta::frame::TF_Erro", "Copiar informações técnicas"));
    Fechar1->setText(QCoreApplication::translate("velta::frame::TF_Erro", "Fechar"));
}

// Qt sends this event when a translator is installed or removed. Captions change at once, while a
// message already in the memo keeps its language.
void TF_Erro::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QDialog::changeEvent(event);
}

namespace {

// The raw text of a failure as support staff and the ERP's wording function know it: for a
// database error, libpq's form with the server's DETAIL and HINT lines.
QString rawText(const std::exception& e) {
    // The caller passes the failure as a plain std::exception; the cast finds out whether the
    // richer server text is available.
    if (const auto* db = dynamic_cast<const velta::data::DatabaseError*>(&e)) {
        return db->serverText();
    }
    return QString::fromUtf8(e.what());
}

// What the operator reads when the database cannot word a failure because the failure cost the
// connection itself (a server restart, the network): the raw text stays the technical part.
QString lostConnectionSentence(const std::exception& e) {
    const auto* db = dynamic_cast<const velta::data::DatabaseError*>(&e);
    // SQLSTATE codes beginning with 57P are PostgreSQL's shutdown and cannot-connect-now
    // conditions, for example 57P01 when an administrator stops the server. Other failures give an
    // empty text, which makes showTranslated fall back to the raw message.
    if (db == nullptr || !(db->connectionLost() || db->sqlState().startsWith(QLatin1String("57P")))) {
        return {};
    }
    return QCoreApplication::translate("velta::frame::TF_Erro",
                                       "O banco de dados não pôde ser alcançado (reinício do servidor ou "
                                       "falha da rede); a operação não foi concluída.");
}

}  // namespace

// The marker is looked for in the raw text, so for a database error it may also stand in the
// server's DETAIL or HINT lines.
void TF_Erro::Translate(const std::exception& e) {
    const QString raw = rawText(e);
    if (!raw.contains(QLatin1String("CTB_ONLINE"))) {
        showTranslated(raw, lostConnectionSentence(e));
        return;
    }
    try {
        // A failure in here goes straight to showTranslated and not back through Translate, so one
        // that mentions CTB_ONLINE again cannot start the procedure in a loop.
        runAccountingInconsistencies();
    } catch (const std::exception& failure) {
        // The inconsistency list itself failed: that failure is shown the ordinary way.
        showTranslated(rawText(failure));
    }
}

void TF_Erro::showTranslated(const QString& raw, const QString& withoutWording) {
    // Stored before the database is asked, so the technical text can be copied even when the
    // lookup fails.
    sMensagemTecnica = raw;
    QString shown;
    try {
        auto& db = velta::data::Database::byAlias(QStringLiteral("Data_Base"));
        // A failed statement leaves PostgreSQL's transaction aborted: what the failing operation had
        // written is undone before its message is looked up.
        if (db.connected() && db.inTransaction()) {
            db.rollback();
        }
        // The raw text travels as a bound parameter, so quotes or line breaks in it cannot disturb
        // the statement.
        shown = velta::data::queryValue(
                    db, QStringLiteral("select velta.pkg_erro__mensagem_erro(:1) mensagem"),
                    {{QStringLiteral("1"), velta::data::Variant(raw), velta::data::ParamType::Text}})
                    .toString();
    } catch (const std::exception&) {
        shown.clear();  // no translation (connection gone): the raw text is all there is
    }
    // The database's wording comes first, then the sentence for a lost connection, then the raw
    // text. An empty answer from the function is treated like a failed lookup.
    if (shown.isEmpty()) {
        shown = withoutWording.isEmpty() ? raw : withoutWording;
    }
    // The memo works with bare line feeds; technicalText() turns them back into CR LF.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Memo1->setPlainText(shown);
    velta::ui::showModal(this);
}

void TF_Erro::runAccountingInconsistencies() {
    auto& db = velta::data::Database::byAlias(QStringLiteral("Data_Base"));
    // After a failed statement PostgreSQL refuses further ones until the transaction is rolled
    // back, so the procedure below could not run without this.
    if (db.inTransaction()) {
        db.rollback();
    }
    velta::data::executeSql(
        db, QStringLiteral("select VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL__grava_inconsistencia()"));
    // Called on both ways out of the screen. The two statements run as one unit, so the rows are
    // not deleted without the reset, nor the reset kept without the deletion.
    auto cleanUp = [&db] {
        atomically(db, [&db] {
            velta::data::executeSql(
                db, QStringLiteral("select VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL__zera_inconsistencia()"));
            velta::data::executeSql(db,
                                    QStringLiteral("DELETE FROM VELTA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        });
    };
    try {
        const QString screenId = QLatin1String(kInconsistencyScreenId);
        // With no screen registered under this id nothing is shown, but the clean-up below still
        // runs. A created screen is destroyed before it, at the end of the inner block.
        if (screenRegistered(screenId)) {
            if (const std::unique_ptr<QWidget> screen = createScreen(screenId, nullptr)) {
                velta::ui::showModal(screen.get());
            }
        }
    } catch (...) {
        // The clean-up also runs when the screen fails, and the original exception then goes on to
        // Translate. Should the clean-up itself throw, its exception takes the place of the first.
        cleanUp();
        throw;
    }
    cleanUp();
}

// Gives the displayed message and the technical one, each under its heading, with CR LF line ends.
// Just the memo's text is converted; the raw text goes in as it was received.
QString TF_Erro::technicalText() const {
    const QString crlf = QStringLiteral("\r\n");
    QString shown = Memo1->toPlainText();
    shown.replace(QLatin1Char('\n'), crlf);
    return QStringLiteral("****** Mensagem Exibida ******") + crlf + shown + crlf + crlf +
           QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica + crlf;
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    velta::ui::DialogService::instance().setClipboardText(technicalText());
}

void TF_Erro::SpeedButton1Click() {
    // Ends the modal loop that showTranslated is waiting in. The dialog object stays alive and can
    // show another message.
    done(QDialog::Accepted);
}

}  // namespace velta::frame
