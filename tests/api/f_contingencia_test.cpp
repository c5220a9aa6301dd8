// The contingency screen offscreen, over the real database and the fake API.

#include "api/f_contingencia.h"
#include "api/screens.h"
#include "api_fixture.h"
#include "data/query.h"
#include "frame/screen_registry.h"
#include "support/event_wait.h"
#include "support/scripted_dialogs.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"
#include "ui/form.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

// Texts in failure reports.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace velta::api::test {
namespace {

using velta::data::DateTime;
using velta::test::DialogRecord;
using velta::tools::FakeApi;

// Qt widgets need a living QApplication from before the first form is made until after the last
// one is gone. As a global environment it is built before the first test runs and destroyed after
// the last, so the tests share one instance.
class Application : public ::testing::Environment {
  public:
    void SetUp() override {
        // QApplication refers to argc and argv for as long as it lives, so they are static and
        // outlast SetUp().
        static int argc = 1;
        static char name[] = "api_screen_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

// AddGlobalTestEnvironment() takes ownership of the object and must be called before the tests
// run. Initialising a namespace-scope variable does that during start-up; nothing reads the
// variable afterwards.
[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new Application);

using Screen = TF_LinhaProducaoDetalheCorvinelAPIContingencia;

// Calls back on every paint of the widgets it filters.
class PaintSpy : public QObject {
  public:
    explicit PaintSpy(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            onPaint_();
        }
        return false;
    }

  private:
    std::function<void()> onPaint_;
};

// Replaces what would need a user. Dialogs are answered from script, and exceptions that reach the
// application's handler end up as texts in errors, so a test can compare both with the exact
// sentences it expects.
class ContingenciaScreenTest : public ApiTest {
  protected:
    void SetUp() override {
        ApiTest::SetUp();
        script = std::make_shared<velta::test::DialogScript>();
        // The service is handed over, but it shares script with the fixture, which is how
        // messages() can read the dialogs afterwards.
        velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));
        velta::ui::setExceptionHandler([this](const std::exception& e) {
            if (const auto* a = dynamic_cast<const ApiError*>(&e)) {
                errors.push_back(a->userText());
            } else {
                errors.push_back(QString::fromUtf8(e.what()));
            }
        });
    }
    void TearDown() override {
        // The screen goes first, while the exception handler and the connection it uses still
        // exist. The handler captured this fixture, so it is replaced before the fixture itself is
        // destroyed.
        screen.reset();
        velta::ui::setExceptionHandler({});
        ApiTest::TearDown();
    }
    // Sets by hand the two values that the frame fills from its arguments, and does so before the
    // form is shown.
    Screen* open() {
        screen.reset(velta::ui::Form::make<Screen>());
        screen->fIdLinhaProducao = 3;
        screen->fdescricaoLinhaProducao = QStringLiteral("3-Abate Bovinos");
        return mostrar();
    }
    // The returned pointer stays owned by screen, so it remains valid after the form closes
    // itself, until the next reset() or TearDown().
    Screen* mostrar() {
        screen->show();
        // Shown on the (offscreen) screen before the test goes on.
        velta::test::serveEventsUntil([&] {
            // windowHandle() is null until the native window exists, so it is tested before
            // isExposed() is asked.
            return screen->contingencia() != nullptr && screen->windowHandle() &&
                   screen->windowHandle()->isExposed();
        });
        // One more pass delivers the events that were still queued when the condition became true.
        QCoreApplication::processEvents();
        return screen.get();
    }
    // Only dialogs of kind MessageDlg are returned, so comparing with a one-element vector also
    // proves that no second message appeared.
    std::vector<QString> messages() const {
        std::vector<QString> out;
        for (const DialogRecord& r : script->ofKind(DialogRecord::Kind::MessageDlg)) {
            out.push_back(r.text);
        }
        return out;
    }

    std::shared_ptr<velta::test::DialogScript> script;
    std::vector<QString> errors;
    std::unique_ptr<Screen> screen;
};

// Opened by id through the frame, as the line's detail screen opens it: the line comes from the
// argument and its caption from the database; the opener reads the outcome as a property.
TEST_F(ContingenciaScreenTest, OpenedThroughTheFrameForALine) {
    registerScreens();
    std::unique_ptr<QWidget> criada =
        velta::frame::createScreen(kModoContingenciaScreenId, nullptr, {{kIdLinhaProducaoArg, 3}});
    // Ownership moves only after the type is known: if this assertion ends the test, criada still
    // owns the widget and frees it.
    ASSERT_NE(dynamic_cast<Screen*>(criada.get()), nullptr);
    screen.reset(static_cast<Screen*>(criada.release()));
    EXPECT_EQ(screen->fIdLinhaProducao, 3);
    // The expected caption is built from the stored row, not from the constant used in open(), so
    // it follows the test data.
    EXPECT_EQ(screen->fdescricaoLinhaProducao.toStdString(),
              "3-" + scalar("select descricao from velta_pcp.linha_producao where id_linha_producao = 3"));
    Screen* f = mostrar();
    EXPECT_EQ(f->pnlStatus->text(), QStringLiteral("API Online"));
    EXPECT_EQ(f->lblLinha->text(), QStringLiteral("Linha de produção: %1").arg(f->fdescricaoLinhaProducao));
    f->DBMMotivoContingencia->setPlainText(QStringLiteral("Manutenção do link"));
    // The checks below run without serving events, so the switch has to be finished when click()
    // returns.
    f->bModo->click();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(f->property("femContingencia").toBool());
    EXPECT_EQ(
        scalar("select modo_operacao_integracao from velta_pcp.linha_producao where id_linha_producao = 3"),
        "1");

    // The opener may give the caption it shows.
    std::unique_ptr<QWidget> dada = velta::frame::createScreen(
        kModoContingenciaScreenId, nullptr,
        {{kIdLinhaProducaoArg, QVariant::fromValue<qlonglong>(3)}, {kDescricaoLinhaProducaoArg, "3-Abate"}});
    // The id was given as a qlonglong here and as a plain int above; both forms must be accepted.
    ASSERT_NE(dynamic_cast<Screen*>(dada.get()), nullptr);
    EXPECT_EQ(static_cast<Screen*>(dada.get())->fdescricaoLinhaProducao, QStringLiteral("3-Abate"));

    // A line that does not exist opens nothing and says so.
    try {
        velta::frame::createScreen(kModoContingenciaScreenId, nullptr, {{kIdLinhaProducaoArg, 98765}});
        ADD_FAILURE() << "no error for a line that does not exist";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.category(), velta::data::ErrorCategory::Api);
        EXPECT_EQ(e.userText(), QStringLiteral("Linha de produção 98765 não encontrada!"));
    }
}

TEST_F(ContingenciaScreenTest, OnlineStateAndGoingOffline) {
    Screen* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Corvinel API - Contingência"));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->pnlStatus->text(), QStringLiteral("API Online"));
    EXPECT_EQ(f->pnlStatus->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(f->bModo->text(), QStringLiteral("Ativar Modo Offline"));
    EXPECT_FALSE(f->DBMMotivoContingencia->isReadOnly());
    EXPECT_FALSE(f->pnlLogs->isVisible());
    EXPECT_FALSE(f->ProgressBar1->isVisible());  // nothing to replay online

    f->bModo->click();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Informe o motivo de contingência!")});
    EXPECT_EQ(count("select count(*) from velta_pcp.corvinelapi_contingencia"), 0);
    EXPECT_TRUE(f->isVisible());

    f->DBMMotivoContingencia->setPlainText(QStringLiteral("Link de internet caiu"));
    f->bModo->click();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(f->femContingencia);
    EXPECT_EQ(scalar("select motivo from velta_pcp.corvinelapi_contingencia"), "Link de internet caiu");
    EXPECT_EQ(
        scalar("select modo_operacao_integracao from velta_pcp.linha_producao where id_linha_producao = 3"),
        "1");

    // Opened again offline, with nothing logged yet: the bar says there is nothing to replay.
    f = open();
    EXPECT_EQ(f->pnlStatus->text(), QStringLiteral("API Offline"));
    EXPECT_TRUE(f->ProgressBar1->isVisible());
    EXPECT_EQ(f->ProgressBar1->text(), QStringLiteral("Nenhum log pendente"));
}

// Going online with three slow answers: the screen paints its moving progress bar, and a list
// refresh that arrives meanwhile (a queued call from another thread, a timer) runs only after
// the switch's transaction ended, on the same connection.
TEST_F(ContingenciaScreenTest, GoingOnlineKeepsPaintingAndHoldsOtherUsersOfTheConnection) {
    const long long periodo = abrirContingencia();
    {
        tCorvinelApi client(*base);
        client.integrarEscalaAbate(DateTime::fromParts(2024, 6, 12), tOperacao::tInsere);
        client.integrarPesagensAbate(501, DateTime::fromParts(2024, 6, 12), tOperacao::tInsere);
        client.integrarRecebimentoGado(501, tOperacao::tInsere);
    }
    Screen* f = open();
    EXPECT_EQ(f->pnlStatus->text(), QStringLiteral("API Offline"));
    EXPECT_EQ(f->pnlStatus->palette().color(QPalette::Window), QColor(0xC0, 0x00, 0x00));
    EXPECT_EQ(f->bModo->text(), QStringLiteral("Ativar Modo Online"));
    EXPECT_TRUE(f->DBMMotivoContingencia->isReadOnly());
    EXPECT_TRUE(f->pnlLogs->isVisible());
    EXPECT_EQ(f->gridLogs->model()->rowCount(), 3);
    EXPECT_TRUE(f->memoJsonEnvio->isReadOnly());

    struct Refresh {
        bool ran = false;
        bool inTransaction = true;
        bool switching = true;
        long long rows = -1;
    };
    Refresh queued, timed;
    auto refresh = [&](Refresh& r) {
        r.ran = true;
        r.inTransaction = base->inTransaction();
        r.switching = f->contingencia()->trocando();
        velta::data::Query list(base.get());
        list.setSql(QStringLiteral("select * from velta_mat.integracao_log"));
        list.open();
        r.rows = list.recordCount();
    };
    api.setDefaultAnswer(FakeApi::Answer::noAnswer(std::chrono::milliseconds(120)));
    api.onRequest = [&](const FakeApi::Request&) {
        if (api.requestCount() == 1) {
            QMetaObject::invokeMethod(
                qApp, [&] { refresh(queued); }, Qt::QueuedConnection);
        }
    };
    QTimer::singleShot(20, qApp, [&] { refresh(timed); });

    struct Painted {
        int value;
        bool buttonEnabled;
    };
    std::vector<Painted> painted;
    PaintSpy spy([&] {
        if (f->contingencia()->trocando()) {
            painted.push_back({f->ProgressBar1->value(), f->bModo->isEnabled()});
        }
    });
    f->ProgressBar1->installEventFilter(&spy);

    f->bModo->click();
    EXPECT_TRUE(velta::test::serveEventsUntil([&] { return queued.ran && timed.ran; }));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].toStdString());
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Operação Relizada com Sucesso!")});
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->femContingencia);
    EXPECT_EQ(api.requestCount(), 3u);
    for (const Refresh* r : {&queued, &timed}) {
        EXPECT_FALSE(r->inTransaction);
        EXPECT_FALSE(r->switching);
        EXPECT_EQ(r->rows, 6);  // three offline rows and three replays, all committed
    }
    // The bar was painted moving, with the button disabled.
    std::vector<int> values;
    for (const Painted& p : painted) {
        EXPECT_FALSE(p.buttonEnabled);
        if (values.empty() || values.back() != p.value) {
            values.push_back(p.value);
        }
    }
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(scalar("select data_fim is not null from velta_pcp.corvinelapi_contingencia where "
                     "id_corvinelapi_contingencia = " +
                     std::to_string(periodo)),
              "t");
}

TEST_F(ContingenciaScreenTest, AFailedSwitchShowsTheCountAndKeepsTheLineOffline) {
    abrirContingencia();
    {
        tCorvinelApi client(*base);
        client.integrarEscalaAbate(DateTime::fromParts(2024, 6, 12), tOperacao::tInsere);
    }
    // A long cause wraps under the bar: the screen keeps its width.
    const std::string motivo = "Escala já enviada:" + std::string(60, ' ') + std::string(300, 'x');
    api.script({FakeApi::Answer::refused(motivo)});
    Screen* f = open();
    const int largura = f->width();
    // The cause is painted as soon as it is heard, while the switch still runs.
    std::vector<QString> pintadas;
    PaintSpy spy([&] {
        if (f->contingencia()->trocando()) {
            pintadas.push_back(f->memoFalhas->toPlainText());
        }
    });
    f->memoFalhas->viewport()->installEventFilter(&spy);
    // The bar stands for the replays to come, and nothing failed yet.
    EXPECT_TRUE(f->ProgressBar1->isVisible());
    EXPECT_EQ(f->ProgressBar1->text(), QStringLiteral("0 de 1"));
    EXPECT_FALSE(f->memoFalhas->isVisible());
    f->bModo->click();
    // The refused replay logged its failure beside the row it replayed: two pending logs.
    EXPECT_EQ(errors, std::vector<QString>{
                          QStringLiteral("Não foi possível ativar o modo Online, existem 2 logs pendentes")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->femContingencia);
    EXPECT_TRUE(f->bModo->isEnabled());
    EXPECT_EQ(f->pnlStatus->text(), QStringLiteral("API Offline"));
    EXPECT_EQ(f->gridLogs->model()->rowCount(), 1);
    // The rollback took the failure's log row: the screen says why from what it heard, and the
    // bar is back where the stored state is (nothing of the switch stayed).
    EXPECT_TRUE(f->memoFalhas->isVisible());
    EXPECT_EQ(f->memoFalhas->palette().color(QPalette::Text), QColor(0xC0, 0x00, 0x00));
    EXPECT_EQ(f->memoFalhas->toPlainText(),
              QStringLiteral("enviarEscalaAbate (Data Abate) 12/06/2024: Escala já enviada: ") +
                  QString(300, QLatin1Char('x')));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->width(), largura);
    EXPECT_EQ(f->memoFalhas->horizontalScrollBar()->maximum(), 0);  // wrapped, nothing hidden sideways
    EXPECT_EQ(f->ProgressBar1->text(), QStringLiteral("0 de 1"));
    EXPECT_FALSE(pintadas.empty());
    EXPECT_EQ(pintadas.back(), f->memoFalhas->toPlainText());
    EXPECT_EQ(
        scalar("select modo_operacao_integracao from velta_pcp.linha_producao where id_linha_producao = 3"),
        "1");

    // The next attempt fails before any replay (the period cannot be closed): the causes of the
    // attempt before are gone, and the error says why.
    exec(
        "create function public.recusa_fim() returns trigger language plpgsql as $$"
        " begin raise exception 'periodo bloqueado'; end $$;"
        "create trigger recusa_fim before update on velta_pcp.corvinelapi_contingencia"
        " for each row execute function public.recusa_fim()");
    f->bModo->click();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].indexOf(QStringLiteral("periodo bloqueado")), -1) << errors[1].toStdString();
    EXPECT_FALSE(f->memoFalhas->isVisible());
    EXPECT_TRUE(f->memoFalhas->toPlainText().isEmpty());
    exec("drop trigger recusa_fim on velta_pcp.corvinelapi_contingencia");
    errors.clear();

    // The API accepts now: the same screen goes online.
    f->bModo->click();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(
        scalar("select modo_operacao_integracao from velta_pcp.linha_producao where id_linha_producao = 3"),
        "0");
}

}  // namespace
}  // namespace velta::api::test
