// The error dialog, the standard message, languages and the clock rule of modal screens.

#include "data/errors.h"
#include "data/query.h"
#include "frame/data_module.h"
#include "frame/db_routines.h"
#include "frame/f_erro.h"
#include "frame/language.h"
#include "frame/mensagem_padrao.h"
#include "frame/screen_registry.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "ui/exception_handler.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace velta::test {
namespace {

using velta::data::DateTime;
using namespace velta::frame;

using DialogsTest = FrameTest;

// Lets a failure escape a screen's handler, as a click would.
void failInHandler(const std::function<void()>& fn) {
    // The exception must not leave guarded: the tests go on after this call and look at what was
    // shown.
    velta::ui::guarded(fn);
}

// What the error dialog shows for the failure of fn.
QString errorShown(DialogScript& script, const std::function<void()>& fn) {
    QString shown;
    // The hook writes into a local variable by reference, so it is removed before this function
    // returns. Otherwise a later dialog would write to a variable that no longer exists. If no
    // dialog opens, the result stays empty.
    script.onModal = [&](QWidget* w, DialogRecord&) {
        shown = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        return int(QDialog::Accepted);
    };
    failInHandler(fn);
    script.onModal = nullptr;
    return shown;
}

TEST_F(DialogsTest, ErrorIsTranslatedAndTechnicalTextCopied) {
    sync();
    QString shown;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        shown = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        // The copy action is triggered from inside the hook, while the dialog is still up, as an
        // operator would use it.
        F_Erro->Copiarinformaestcnicas1->trigger();
        return int(QDialog::Accepted);
    };
    // The database's wording of an unknown error is two lines: a sentence and the raw text.
    const char* raw = "ERROR:  falha inesperada no teste";
    failInHandler([&] { throw std::runtime_error(raw); });

    // These counts are fatal checks because the next lines index into the list: records.back()
    // needs a record, and lines[0] and lines[1] need two lines.
    ASSERT_EQ(script->ofKind(DialogRecord::Kind::Modal).size(), 1u);
    EXPECT_EQ(script->records.back().className, QStringLiteral("velta::frame::TF_Erro"));
    // The expected text comes from the database function itself, asked through the host's session,
    // so the test does not depend on its wording. The raw text holds no quote and can stand in the
    // literal as it is.
    const QString expected = QString::fromStdString(
        scalarOn(host, std::string("select velta.pkg_erro__mensagem_erro('") + raw + "')"));
    EXPECT_EQ(shown, expected);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // The copied text ends its lines with CR LF, while the memo separates them with LF alone. Both
    // parts have a heading, and an empty line stands between them.
    EXPECT_EQ(script->clipboard, QStringLiteral("****** Mensagem Exibida ******\r\n") + lines[0] + "\r\n" +
                                     lines[1] + "\r\n\r\n****** Mensagem Técnica ******\r\n" +
                                     QString::fromLatin1(raw) + "\r\n");
    EXPECT_EQ(F_Erro->mensagemTecnica(), QString::fromLatin1(raw));
}

TEST_F(DialogsTest, DatabaseErrorRolledBackBeforeItsMessage) {
    sync();
    auto& base = velta::data::Database::byAlias(QStringLiteral("Data_Base"));
    const QString shown = errorShown(*script, [&] {
        // The update succeeds and the insert then breaks the key on company 1, so the exception
        // leaves with the transaction still open. Nothing in this function rolls it back.
        base.startTransaction();
        velta::data::executeSql(base, QStringLiteral("update velta_fis.empresa set nome_fantasia = 'X' "
                                                     "where codigo_empresa = 1"));
        velta::data::executeSql(base,
                                QStringLiteral("insert into velta_fis.empresa (codigo_empresa, razao_social) "
                                               "values (1, 'repetida')"));
    });
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Registro já cadastrado"))) << shown.toStdString();
    EXPECT_FALSE(base.inTransaction());
    // The old name shows that the earlier update was undone too, not only the statement that
    // failed.
    EXPECT_EQ(db.scalar("select nome_fantasia from velta_fis.empresa where codigo_empresa = 1"),
              "Velta Alimentos");
}

TEST_F(DialogsTest, ForeignKeyViolationShowsItsFieldLineFromTheServersDetail) {
    sync();
    auto& base = velta::data::Database::byAlias(QStringLiteral("Data_Base"));
    const QString shown = errorShown(*script, [&] {
        velta::data::executeSql(base, QStringLiteral("insert into velta_fis.filial (codigo_empresa, "
                                                     "codigo_empresa_filial) values (1, 999)"));
    });
    // The field, its value and the table all come from the server's detail: Key
    // (codigo_empresa_filial)=(999) becomes the field line, and "empresa" appears in the sentence
    // above it.
    EXPECT_EQ(shown, QStringLiteral("Registro relacionado não cadastrado: o valor informado não existe na "
                                    "tabela de origem (empresa).\n"
                                    "Campo(s) codigo_empresa_filial com valor(es) 999."));
    // The technical text keeps the server's DETAIL as its own last line, unlike the translated
    // text for the operator.
    EXPECT_TRUE(F_Erro->mensagemTecnica().endsWith(
        QStringLiteral("\nDETAIL:  Key (codigo_empresa_filial)=(999) is not present in table \"empresa\".")))
        << F_Erro->mensagemTecnica().toStdString();
}

TEST_F(DialogsTest, RawTextShownWhenTheTranslationFails) {
    sync();
    // The session is ended before the failure happens, so the database cannot word the message.
    // The failure itself is an ordinary runtime_error, and its text must appear unchanged, line
    // break included.
    const std::string pid = scalarOn(host, "select pg_backend_pid()");
    db.exec("select pg_terminate_backend(" + pid + ")");
    const QString shown =
        errorShown(*script, [] { throw std::runtime_error("ligação perdida\ncom o servidor"); });
    EXPECT_EQ(shown, QStringLiteral("ligação perdida\ncom o servidor"));
}

// A failure that cost the connection cannot be worded by the database: the operator reads what
// happened in the session's language, and the raw text stays the technical part.
TEST_F(DialogsTest, ALostConnectionIsToldInTheOperatorsLanguage) {
    sync();
    // The server stays out of reach: the connection is cut and cannot be made again.
    const std::string name = db.scalar("select current_database()");
    // The database name and the process id are read while the session still lives, because both
    // are needed to cut it.
    const std::string pid = scalarOn(host, "select pg_backend_pid()");
    // New connections are barred before the session is ended, so no reconnect can slip in between.
    // PostgreSQL does not let a session bar connections to the database it is in, which is why
    // this goes through execOnCluster.
    db.execOnCluster("alter database \"" + name + "\" allow_connections false; select pg_terminate_backend(" +
                     pid + ")");
    auto& base = velta::data::Database::byAlias(QStringLiteral("Data_Base"));
    const QString shown =
        errorShown(*script, [&] { velta::data::executeSql(base, QStringLiteral("select 1")); });
    // Connections are allowed again before anything is checked, so a failed expectation cannot
    // leave the database closed.
    db.execOnCluster("alter database \"" + name + "\" allow_connections true");
    EXPECT_EQ(shown, QStringLiteral("O banco de dados não pôde ser alcançado (reinício do servidor ou falha "
                                    "da rede); a operação não foi concluída."));
    EXPECT_TRUE(F_Erro->mensagemTecnica().contains(QStringLiteral("no connection to the server")))
        << F_Erro->mensagemTecnica().toStdString();
}

TEST_F(DialogsTest, SilentAbortShowsNothing) {
    sync();
    // The records hold message boxes as well as modal dialogs, so an empty list rules out both.
    failInHandler([] { throw velta::data::SilentAbort(); });
    EXPECT_TRUE(script->records.empty());
}

TEST_F(DialogsTest, AccountingErrorOpensTheInconsistencyListInstead) {
    sync();
    // The text "anterior" is a marker: if it is still there after the accounting error, that error
    // was never put through the dialog's translation.
    F_Erro->Translate(std::runtime_error("anterior"));  // the technical text of the last message shown
    script->records.clear();

    int hookCalls = 0;
    std::string rowsWhileOpen;
    const QString list = QLatin1String(kInconsistencyScreenId);
    registerScreen(list, [&](QWidget*, const QVariantMap&) -> std::unique_ptr<QWidget> {
        ++hookCalls;
        rowsWhileOpen = scalarOn(host, "select count(*) from velta_fis.inconsistencia_contabilizacao");
        return nullptr;
    });
    // The row goes into inconsistencia_pendente, but the list reads inconsistencia_contabilizacao.
    // Handling the error must carry it over, which gives the count of 1 seen by the hook, and
    // empty the table again afterwards.
    execOn(host,
           "insert into velta_fis.inconsistencia_pendente (codigo_empresa, chave, especie, documento, "
           "descricao_erro) values (1, 'NF 10', 'NF', '10', 'conta sem centro de custo')");
    // CTB_ONLINE inside the error text selects the list instead of the message. The later case
    // throws just that word, so the rest of the text does not matter.
    failInHandler([] { throw std::runtime_error("ERROR:  ORA-20001: CTB_ONLINE falha na contabilização"); });

    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(rowsWhileOpen, "1");
    EXPECT_TRUE(script->records.empty());  // no message box
    EXPECT_EQ(F_Erro->mensagemTecnica(), QStringLiteral("anterior"));
    EXPECT_EQ(db.scalar("select count(*) from velta_fis.inconsistencia_contabilizacao"), "0");

    // The clean-up also runs when the list fails; that failure is then shown.
    registerScreen(list, [](QWidget*, const QVariantMap&) -> std::unique_ptr<QWidget> {
        throw std::runtime_error("lista indisponível");
    });
    execOn(host,
           "insert into velta_fis.inconsistencia_pendente (codigo_empresa, descricao_erro) values (1, 'x')");
    failInHandler([] { throw std::runtime_error("CTB_ONLINE"); });
    EXPECT_EQ(db.scalar("select count(*) from velta_fis.inconsistencia_contabilizacao"), "0");
    // The pending rows must go as well, or the next accounting error would list them again.
    EXPECT_EQ(scalarOn(host, "select count(*) from velta_fis.inconsistencia_pendente"), "0");
    ASSERT_EQ(script->records.size(), 1u);
    // The failure of the list replaces the accounting error as the technical text, and it is the
    // one message shown.
    EXPECT_EQ(F_Erro->mensagemTecnica(), QStringLiteral("lista indisponível"));
    // A null factory removes the screen, so later tests do not meet the one that throws.
    registerScreen(list, nullptr);
}

TEST_F(DialogsTest, StandardMessageTrimmedSizedAndBeepsWithoutSoundFile) {
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("velta_pcp.ini"));
    {
        // The inner block closes the file, which writes out its buffer, before anything reads the
        // settings.
        QFile f(settingsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The sound file named here does not exist in the temporary folder, which forces the
        // fallback to a beep.
        f.write("[sound]\nerror_file=" + dir.filePath(QStringLiteral("nao_existe.wav")).toUtf8() + "\n");
    }
    setenv("VELTA_PCP_SETTINGS", settingsFile.toUtf8().constData(), 1);
    sync();
    struct Seen {
        QString text, sound;
        int pointSize = 0;
        // The flags start at the opposite of what is expected, so the checks fail if the dialog
        // never opens.
        bool ok = false, yes = true, no = true, onTop = false;
    } seen;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        auto* lbl = w->findChild<QLabel*>(QStringLiteral("lblMsg"));
        seen.text = lbl->text();
        seen.pointSize = lbl->font().pointSize();
        seen.sound = w->property("errorSound").toString();
        // Visibility is read inside the hook because Qt reports a child as visible only while its
        // window is shown.
        seen.ok = w->findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisible();
        seen.yes = w->findChild<QPushButton*>(QStringLiteral("btnSim"))->isVisible();
        seen.no = w->findChild<QPushButton*>(QStringLiteral("btnNao"))->isVisible();
        seen.onTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        return int(QDialog::Accepted);
    };
    MostraMensagemPadrao(QStringLiteral("  Etiqueta não impressa  "), 20, true);
    // The variable is removed only after the call that needs the sound setting. The second message
    // asks for no sound and does not depend on it.
    unsetenv("VELTA_PCP_SETTINGS");
    EXPECT_EQ(seen.text, QStringLiteral("Etiqueta não impressa"));
    EXPECT_EQ(seen.pointSize, 20);
    EXPECT_EQ(seen.sound, QStringLiteral("beep"));
    EXPECT_TRUE(seen.ok);
    EXPECT_FALSE(seen.yes);
    EXPECT_FALSE(seen.no);
    EXPECT_TRUE(seen.onTop);

    MostraMensagemPadrao(QStringLiteral("Impressão finalizada"), 12, false);
    EXPECT_EQ(seen.sound, QString());
    EXPECT_EQ(script->ofKind(DialogRecord::Kind::Modal).size(), 2u);
}

TEST_F(DialogsTest, LanguageFromTheSessionSwitchesOpenDialogs) {
    struct Case {
        const char* rows;
        int language;
        const char* okCaption;
    };
    // Only 2 and 3 select another language here; "x", an empty value and "4" all give 1. Spanish
    // comes again just before the case without rows, so the return to Portuguese is a real change.
    // The button reads "&OK" in both Portuguese and English, so the window title and the menu text
    // tell those two apart.
    const Case cases[] = {
        {"insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)", 2,
         "&Aceptar"},
        {"insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)", 3,
         "&OK"},
        {"insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', 'x', 1)", 1,
         "&OK"},
        {"insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '', 1)", 1,
         "&OK"},
        {"insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '4', 1)", 1,
         "&OK"},
        {"insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)", 2,
         "&Aceptar"},
        {"", 1, "&OK"},  // no rows: back to Portuguese
    };
    sync();
    F_Erro->show();  // an open dialog follows the language at once
    // The message is created once, before the loop, so every new title comes from a language
    // change on an open window and not from building it again.
    TF_MensagemPadrao message;
    message.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        sync(c.rows);
        EXPECT_EQ(language(), c.language);
        EXPECT_EQ(F_Erro->SpeedButton1->text(), QString::fromUtf8(c.okCaption));
        const char* caption = c.language == 2 ? "Mensaje" : c.language == 3 ? "Message" : "Mensagem";
        EXPECT_EQ(F_Erro->windowTitle(), QString::fromLatin1(caption));
        EXPECT_EQ(message.windowTitle(), QString::fromLatin1(caption));
        EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(),
                  c.language == 2   ? QStringLiteral("Copiar información técnica")
                  : c.language == 3 ? QStringLiteral("Copy technical information")
                                    : QStringLiteral("Copiar informações técnicas"));
    }
    // F_Erro is shared with the other tests, so it is not left open.
    F_Erro->hide();
}

TEST_F(DialogsTest, MessageKeysFallBackToPortuguese) {
    sync();
    setLanguage(English);
    // A text is found by context and key together, and the same keys give the wording of whichever
    // language is set at that moment.
    EXPECT_EQ(velta::frame::tr("TF_DetailGrid5", "IDS_0"), QStringLiteral("Do you delete record?"));
    EXPECT_EQ(velta::ui::standardDialogCaption(velta::ui::MsgIcon::Warning), QStringLiteral("Warning"));
    EXPECT_EQ(velta::ui::buttonCaption(velta::ui::No), QStringLiteral("&No"));
    // A text the active language lacks shows in Portuguese; an unknown key shows as itself.
    EXPECT_EQ(QCoreApplication::translate("velta::frame::TF_Erro", "Texto sem tradução"),
              QStringLiteral("Texto sem tradução"));
    setLanguage(Spanish);
    EXPECT_EQ(velta::frame::tr("TF_DetailGrid5", "IDS_1"), QStringLiteral("Desea gravar el registro?"));
    // A key that no language has comes back unchanged instead of as an empty text.
    EXPECT_EQ(velta::frame::tr("TF_DetailGrid5", "IDS_99"), QStringLiteral("IDS_99"));
    // Portuguese is set last, which also restores the default language for the tests that follow.
    setLanguage(Portuguese);
    EXPECT_EQ(velta::frame::tr("TF_DetailGrid5", "IDS_1"),
              QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(velta::ui::buttonCaption(velta::ui::No), QStringLiteral("&Não"));
}

TEST(ClockRuleTest, ThreeHoursInWholeSeconds) {
    const DateTime local = DateTime::fromParts(2026, 3, 10, 12, 0, 0);
    struct Case {
        std::int64_t serverAheadMs;
        std::int64_t localFractionMs;
        bool agree;
    };
    // Three hours are 3 x 3600 x 1000 = 10'800'000 ms. The limit itself still agrees, in both
    // directions, and one whole second more does not.
    const Case cases[] = {
        {0, 0, true},
        {10'800'000, 0, true},   // exactly three hours ahead
        {-10'800'000, 0, true},  // exactly three hours behind
        {10'801'000, 0, false},  // three hours and one second
        {-10'801'000, 0, false},
        {10'800'000, 900, true},  // the local clock's fraction of a second does not count
        {-10'801'000, 999, false},
        {86'400'000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverAheadMs);
        const DateTime server = DateTime::fromMSecs(local.msecs() + c.serverAheadMs);
        EXPECT_EQ(clocksAgree(server, DateTime::fromMSecs(local.msecs() + c.localFractionMs)), c.agree);
    }
}

// A screen for the clock check: a plain dialog.
std::unique_ptr<QWidget> makeScreen(QWidget* parent, const QVariantMap&) {
    // The parent is given to the dialog although a unique_ptr holds it. Qt allows this: a child
    // deleted first takes itself off its parent's list.
    auto screen = std::make_unique<QDialog>(parent);
    screen->setObjectName(QStringLiteral("TelaDeTeste"));
    return screen;
}

// Starts a call early in a second of the wall clock, so that the server's and this computer's
// readings fall into the same second.
void waitForStartOfSecond() {
    using namespace std::chrono;
    // The loop ends within the first 100 ms of a second, after a wait of about 900 ms at most.
    // Without it the second could change between the two readings, and an offset of 10800 could be
    // seen as 10799 or 10801.
    while (duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000 > 100) {
        std::this_thread::sleep_for(milliseconds(5));
    }
}

TEST_F(DialogsTest, ModalScreenOnlyWhenTheClocksAgree) {
    sync();
    registerScreen(QStringLiteral("TelaDeTeste"), makeScreen);
    const QString warning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
    struct Case {
        long long offset;
        bool modal;
        bool shown;
    };
    // The limit is tested at the exact second on both sides: 10800 opens the screen and 10801
    // gives the warning in its place. The last case shows that a non-modal screen is not held back
    // even by a whole day.
    const Case cases[] = {
        {10800, true, true},   {-10800, true, true}, {10801, true, false},
        {-10801, true, false}, {86400, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        db.setClockOffsetSeconds(c.offset);
        // Each case starts with an empty list, so the single record expected below belongs to this
        // case.
        script->records.clear();
        waitForStartOfSecond();
        openScreen(QStringLiteral("TelaDeTeste"), c.modal);
        // A non-modal screen leaves no record, so all that can be checked is that no warning came
        // up.
        if (!c.modal) {
            EXPECT_TRUE(script->records.empty());
            continue;
        }
        // The check is fatal because front() on an empty list is undefined.
        ASSERT_EQ(script->records.size(), 1u);
        const DialogRecord& r = script->records.front();
        if (c.shown) {
            EXPECT_EQ(r.kind, DialogRecord::Kind::Modal);
            EXPECT_EQ(r.objectName, QStringLiteral("TelaDeTeste"));
        } else {
            EXPECT_EQ(r.kind, DialogRecord::Kind::MessageDlg);
            EXPECT_EQ(r.text, warning);
            EXPECT_EQ(r.icon, velta::ui::MsgIcon::Warning);
            EXPECT_EQ(r.buttons, velta::ui::Ok);
        }
    }
    registerScreen(QStringLiteral("TelaDeTeste"), nullptr);
}

TEST_F(DialogsTest, MissingScreenSaysSo) {
    sync();
    // An unknown screen is reported in an information box and does not throw, so the caller
    // carries on.
    openScreen(QStringLiteral("TelaInexistente"), true);
    ASSERT_EQ(script->records.size(), 1u);
    EXPECT_EQ(script->records[0].text,
              QStringLiteral("A tela TelaInexistente ainda não está disponível nesta versão da biblioteca."));
    EXPECT_EQ(script->records[0].icon, velta::ui::MsgIcon::Information);
    // A screen registered and removed again is missing too; nothing is created for it.
    registerScreen(QStringLiteral("TelaInexistente"),
                   [](QWidget*, const QVariantMap&) -> std::unique_ptr<QWidget> {
                       // ADD_FAILURE notes the failure without leaving the function, so the
                       // factory still has to return a value.
                       ADD_FAILURE() << "a removed screen was created";
                       return nullptr;
                   });
    registerScreen(QStringLiteral("TelaInexistente"), nullptr);
    EXPECT_FALSE(screenRegistered(QStringLiteral("TelaInexistente")));
    EXPECT_EQ(createScreen(QStringLiteral("TelaInexistente"), nullptr), nullptr);
    // createScreen returns null and reports the missing screen too, which makes this the second
    // record after the one from openScreen.
    EXPECT_EQ(script->records.size(), 2u);
}

TEST_F(DialogsTest, StandAloneConnectionTakesRoleAndCompanyFromSettings) {
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("velta_pcp.ini"));
    const std::string dbName = db.name();
    {
        QFile f(settingsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // libpq takes a host that begins with a slash as the folder of a Unix socket, so the
        // socket folder can stand in the host setting.
        f.write(("[connection]\nhost=" + db.socketDir() + "\ndbname=" + dbName +
                 "\nuser=velta\nrole=velta_user\n")
                    .c_str());
    }
    setenv("VELTA_PCP_SETTINGS", settingsFile.toUtf8().constData(), 1);
    // A company that is not a number and a missing one both fall back to 1; only "2" is taken as
    // given.
    const struct {
        const char* company;
        int expected;
    } cases[] = {{"2", 2}, {"x", 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company ? c.company : "(missing)");
        velta::frame::DBSync(nullptr);  // no host handle: the library logs in by itself
        auto& base = DataModule_Library->Database1;
        // The test closes this connection further down, which it may do only if the library opened
        // it and not a host.
        ASSERT_TRUE(base.ownsConnection());
        // The lines must be in place before openStandAlone, which takes the company from DEFAULT
        // COMPANY. DBSync has already logged in by then, so the connection is closed and opened
        // again to make the new lines count.
        DataModule_Library->setParameterLines(
            c.company ? QStringList{QStringLiteral("DEFAULT COMPANY=") + QString::fromLatin1(c.company)}
                      : QStringList{});
        base.close();
        DataModule_Library->openStandAlone();
        EXPECT_EQ(EmpresaAtual(), velta::data::Variant(c.expected));
        // The log-in user is velta, but current_user follows the role set in the session. It
        // therefore shows that the role from the settings file was taken on.
        EXPECT_EQ(velta::data::queryValue(base, QStringLiteral("select current_user")).toString(),
                  QStringLiteral("velta_user"));
    }
    // The settings file disappears with the temporary folder, so the variable must not go on
    // pointing to it.
    unsetenv("VELTA_PCP_SETTINGS");
}

}  // namespace
}  // namespace velta::test
