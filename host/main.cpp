// velta-host: a small stand-in for the ERP. It connects to the ERP database with libpq, sets the
// session's company as the ERP does, writes the session's hand-over rows, loads libvelta_pcp.so
// with dlopen, calls DBSync and opens a screen, modally or not, from its window or its command line.
//
//   velta-host --conninfo "host=... dbname=velta" --company 1 --language 2
//              [--screen prelabel|line|contingencia|printers] [--linha N] [--modal|--modeless]
//              [--screenshot out.png]
//              [--param NAME=VALUE ...] [--library path/libvelta_pcp.so]
//              [--show-error TEXT] [--show-message TEXT]
//   velta-host --conninfo "..." --headless-print
//
// With --screenshot the host saves a picture of the first window the library opens and closes it.
// --screen contingencia --linha N opens the contingency screen of line N, which the ERP reaches
// only through the line's detail screen: it needs the support entry point VeltaTest_OpenScreen of
// libvelta_pcp_testing.so, taken by default for it when that library was built. --screen printers
// opens the workstation's printers ("Impressoras") the same way.
// --headless-print prints the day's pre-labels of the first line through the pre-label screens,
// offscreen, with no display (HeadlessPrint below). Without a display and without it, the host says
// so and how to run offscreen or headless (exit 2); --help needs no display.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <libpq-fe.h>

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Plugin {
    void* handle = nullptr;
    void (*DBSync)(void*, PGconn*, void*) = nullptr;
    void (*Ex_F_LinhaProducao)(void*, bool) = nullptr;
    void (*Ex_F_PreEtiqueta)(void*, bool) = nullptr;
    void (*LibExit)() = nullptr;
    void (*ShowDialog)(int, const char*) = nullptr;                     // optional support export
    void (*OpenScreen)(const char*, const char*, int, bool) = nullptr;  // optional support export

    bool load(const QString& path, QString* error) {
        handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            *error = QString::fromLocal8Bit(dlerror());
            return false;
        }
        DBSync = reinterpret_cast<decltype(DBSync)>(dlsym(handle, "DBSync"));
        Ex_F_LinhaProducao =
            reinterpret_cast<decltype(Ex_F_LinhaProducao)>(dlsym(handle, "Ex_F_LinhaProducao"));
        Ex_F_PreEtiqueta = reinterpret_cast<decltype(Ex_F_PreEtiqueta)>(dlsym(handle, "Ex_F_PreEtiqueta"));
        LibExit = reinterpret_cast<decltype(LibExit)>(dlsym(handle, "LibExit"));
        ShowDialog = reinterpret_cast<decltype(ShowDialog)>(dlsym(handle, "VeltaTest_ShowDialog"));
        OpenScreen = reinterpret_cast<decltype(OpenScreen)>(dlsym(handle, "VeltaTest_OpenScreen"));
        if (!DBSync || !Ex_F_LinhaProducao || !Ex_F_PreEtiqueta || !LibExit) {
            *error = QStringLiteral(
                         "%1 lacks one of the exports DBSync, Ex_F_LinhaProducao, Ex_F_PreEtiqueta, LibExit")
                         .arg(path);
            return false;
        }
        return true;
    }
};

// Runs one statement with text parameters; false (and a message on stderr) when it fails.
bool exec(PGconn* conn, const char* sql, const std::vector<std::string>& params = {}) {
    std::vector<const char*> values;
    for (const std::string& p : params) {
        values.push_back(p.c_str());
    }
    PGresult* r =
        PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) {
        std::fprintf(stderr, "velta-host: %s", PQresultErrorMessage(r));
    }
    PQclear(r);
    return ok;
}

QString defaultLibrary() {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libvelta_pcp.so"));
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    // Installed: bin/velta-host and lib/<multiarch>/velta-pcp/libvelta_pcp.so under one prefix.
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(QStringLiteral(VELTA_PCP_INSTALLED_LIBRARY));
    if (QFileInfo::exists(installed)) {
        return QDir::cleanPath(installed);
    }
#ifdef VELTA_PCP_BUILD_LIBRARY
    return QStringLiteral(VELTA_PCP_BUILD_LIBRARY);
#else
    return QStringLiteral("libvelta_pcp.so");
#endif
}

// The library with the support entry points, when the build made it; else the shipped one.
QString defaultSupportLibrary() {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libvelta_pcp_testing.so"));
    if (QFileInfo::exists(beside)) {
        return beside;
    }
#ifdef VELTA_PCP_TESTING_LIBRARY
    if (QFileInfo::exists(QStringLiteral(VELTA_PCP_TESTING_LIBRARY))) {
        return QStringLiteral(VELTA_PCP_TESTING_LIBRARY);
    }
#endif
    return defaultLibrary();
}

// Saves a picture of the first window the library opens after start() and closes it, so a
// modal call returns and the run can end.
class Screenshotter : public QObject {
  public:
    explicit Screenshotter(QString file) : file_(std::move(file)) {}
    bool enabled() const { return !file_.isEmpty(); }
    bool saved() const { return saved_; }

    void start() {
        before_.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                before_.insert(w);
            }
        }
        QTimer::singleShot(700, this, [this] { shoot(); });
    }

  private:
    void shoot() {
        QWidget* target = QApplication::activeModalWidget();
        if (!target) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && !before_.contains(w) && !qobject_cast<QMenu*>(w)) {
                    target = w;
                }
            }
        }
        if (!target) {
            if (++tries_ < 20) {
                QTimer::singleShot(250, this, [this] { shoot(); });
            }
            return;
        }
        saved_ = target->grab().save(file_);
        std::fprintf(stderr, "velta-host: %s %s (%s)\n", saved_ ? "saved" : "could not save",
                     qPrintable(file_), target->metaObject()->className());
        target->close();
    }

    QString file_;
    QSet<QWidget*> before_;
    int tries_ = 0;
    bool saved_ = false;
};

// --headless-print: what a person does on the pre-label screen to print the day's pre-labels of the
// first line by product, done by the host on the library's own screens: "Etiqueta Produto", refresh,
// select every product, print; every question is answered Yes and every message OK (and written to
// stdout); then the screens are closed. The port is the one the screen proposes ("PORT.INI" of the
// current folder). Ends the run with success only when the print was given and no other window
// (an error) had to be closed.
class HeadlessPrint : public QObject {
  public:
    HeadlessPrint() {
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start(100);
    }
    bool succeeded() const { return printed_ && !failed_; }

  private:
    // Clicks from an event of their own: a click that opens a modal window returns only when that
    // window closes, and this timer must keep answering meanwhile.
    static void click(QWidget* screen, const char* name) {
        auto* button = screen->findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (button == nullptr) {
            std::fprintf(stderr, "velta-host: %s has no %s\n", qPrintable(screen->objectName()), name);
            return;
        }
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    void step() {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr || top == handled_) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            QAbstractButton* chosen = nullptr;
            for (QMessageBox::ButtonRole role : {QMessageBox::YesRole, QMessageBox::AcceptRole}) {
                for (QAbstractButton* b : box->buttons()) {
                    if (chosen == nullptr && box->buttonRole(b) == role) {
                        chosen = b;
                    }
                }
            }
            std::printf("velta-host: \"%s\" answered %s\n", qPrintable(box->text()),
                        chosen ? qPrintable(chosen->text().remove(QLatin1Char('&'))) : "by closing it");
            std::fflush(stdout);
            handled_ = top;
            QTimer::singleShot(0, box, [box, chosen] { chosen ? chosen->click() : box->reject(); });
            return;
        }
        const QString name = top->objectName();
        handled_ = top;
        if (name == QLatin1String("F_PreEtiqueta") && !productOpened_) {
            productOpened_ = true;
            click(top, "B_Pesquisa_Principal");
        } else if (name == QLatin1String("F_PreEtiquetaProduto") && !printed_) {
            printed_ = true;
            click(top, "btnatualizar");
            click(top, "b_SelecionarTodos");
            click(top, "B_Print");
            // The next step closes the screen once the print is over.
            QTimer::singleShot(0, this, [this] { handled_ = nullptr; });
        } else {
            if (name != QLatin1String("F_PreEtiqueta") && name != QLatin1String("F_PreEtiquetaProduto")) {
                std::fprintf(stderr, "velta-host: closing an unexpected window %s \"%s\"\n",
                             top->metaObject()->className(), qPrintable(top->windowTitle()));
                failed_ = true;
            }
            QTimer::singleShot(0, top, [top] { top->close(); });
        }
    }

    QTimer timer_;
    QPointer<QWidget> handled_;
    bool productOpened_ = false;
    bool printed_ = false;
    bool failed_ = false;
};

// Why Qt could not open a window here, or empty when it can: its xcb platform needs DISPLAY, its
// wayland platform WAYLAND_DISPLAY; the other platforms (offscreen, minimal, vnc...) need neither.
QString missingDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.startsWith("xcb")) {
        return x11 ? QString() : QStringLiteral("QT_QPA_PLATFORM is xcb and DISPLAY is not set");
    }
    if (platform.startsWith("wayland")) {
        return wayland ? QString()
                       : QStringLiteral("QT_QPA_PLATFORM is wayland and WAYLAND_DISPLAY is not set");
    }
    if (!platform.isEmpty() || x11 || wayland) {
        return {};
    }
    return QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set");
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before any window system is needed: --help answers without a display.
    auto commandLine = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velta-host"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Loads libvelta_pcp.so as the ERP does and opens its screens.\n\n"
        "The library reads its settings from velta_pcp.ini beside velta-host, or from the file that\n"
        "VELTA_PCP_SETTINGS names. [labels] confirmation_pause_ms (800 when missing) is the pause with\n"
        "the confirmation panel after each validated label; it decides how long a run takes (100\n"
        "pre-labels: 80.5 s with 800, 0.56 s with 0). A plant whose operators need not read the panel\n"
        "between labels lowers it; 0 turns the pause off."));
    cli.addHelpOption();
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("libpq connection string"),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("company of the session"),
                                     QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 pt, 2 es, 3 en"),
                                      QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption screen(QStringLiteral("screen"),
                                    QStringLiteral("prelabel, line, contingencia or printers"),
                                    QStringLiteral("name"));
    const QCommandLineOption linha(QStringLiteral("linha"),
                                   QStringLiteral("the production line of --screen contingencia"),
                                   QStringLiteral("id"));
    const QCommandLineOption modal(QStringLiteral("modal"),
                                   QStringLiteral("open the screen modally (default)"));
    const QCommandLineOption modeless(QStringLiteral("modeless"),
                                      QStringLiteral("open the screen without modality"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("save a picture of what the library opens, then close it"),
        QStringLiteral("file.png"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("another session row NAME=VALUE"),
                                   QStringLiteral("NAME=VALUE"));
    const QCommandLineOption library(
        QStringLiteral("library"),
        QStringLiteral("path of libvelta_pcp.so (default: %1)").arg(defaultLibrary()), QStringLiteral("path"),
        defaultLibrary());
    const QCommandLineOption showError(QStringLiteral("show-error"),
                                       QStringLiteral("show the error dialog for a raw error text"),
                                       QStringLiteral("text"));
    const QCommandLineOption showMessage(QStringLiteral("show-message"),
                                         QStringLiteral("show the operator message dialog"),
                                         QStringLiteral("text"));
    const QCommandLineOption headlessPrint(
        QStringLiteral("headless-print"),
        QStringLiteral(
            "print the day's pre-labels of the first line by product without a display (offscreen), "
            "answering Yes to every question, to the port PORT.INI proposes"));
    cli.addOptions({conninfo, company, language, screen, linha, modal, modeless, screenshot, param, library,
                    showError, showMessage, headlessPrint});
    cli.process(*commandLine);
    commandLine.reset();
    if (cli.isSet(headlessPrint) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (const QString why = missingDisplay(); !why.isEmpty()) {
        std::fprintf(
            stderr,
            "velta-host: there is no display (%s).\n"
            "Run it offscreen with QT_QPA_PLATFORM=offscreen (--screenshot FILE.png saves what it "
            "opens),\nheadless: velta-host --headless-print (the day's pre-labels of the first line), "
            "or on a virtual display: xvfb-run velta-host ...\n",
            qPrintable(why));
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velta-host"));
    const bool contingencia = cli.value(screen) == QLatin1String("contingencia");
    const bool printers = cli.value(screen) == QLatin1String("printers");
    bool linhaOk = false;
    const int idLinha = cli.value(linha).toInt(&linhaOk);
    if (contingencia && !linhaOk) {
        std::fprintf(stderr, "velta-host: --screen contingencia needs --linha with the line's id\n");
        return 1;
    }

    PGconn* conn = PQconnectdb(cli.value(conninfo).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "velta-host: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 2;
    }
    // The ERP's session: its company, then the rows it hands over to the plug-in.
    if (!exec(conn, "select velta.pkg_velta__set_empresa($1)", {cli.value(company).toStdString()})) {
        PQfinish(conn);
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> rows{
        {"LANGUAGE", cli.value(language).toStdString()},
        {"DEFAULT COMPANY", cli.value(company).toStdString()}};
    for (const QString& p : cli.values(param)) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        rows.emplace_back(p.left(eq).toStdString(), eq < 0 ? std::string() : p.mid(eq + 1).toStdString());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!exec(conn,
                  "insert into velta.velta_session (name, c_value, n_value) values ('*BDE*' || $1, $2, $3)",
                  {rows[i].first, rows[i].second, std::to_string(i + 1)})) {
            PQfinish(conn);
            return 2;
        }
    }

    Plugin plugin;
    QString error;
    const QString libraryPath =
        (contingencia || printers) && !cli.isSet(library) ? defaultSupportLibrary() : cli.value(library);
    if (!plugin.load(libraryPath, &error)) {
        std::fprintf(stderr, "velta-host: %s\n", qPrintable(error));
        PQfinish(conn);
        return 3;
    }
    try {
        plugin.DBSync(nullptr, conn, nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velta-host: DBSync failed: %s\n", e.what());
        PQfinish(conn);
        return 4;
    }

    Screenshotter shooter(cli.value(screenshot));
    const bool isModal = !cli.isSet(modeless);
    auto open = [&](const QString& name, bool asModal) {
        if (shooter.enabled()) {
            shooter.start();
        }
        if (name == QLatin1String("contingencia")) {
            plugin.OpenScreen("ModoContingencia", "ID_LINHA_PRODUCAO", idLinha, asModal);
        } else if (name == QLatin1String("printers")) {
            plugin.OpenScreen("Impressoras", "", 0, asModal);
        } else if (name == QLatin1String("line")) {
            plugin.Ex_F_LinhaProducao(nullptr, asModal);
        } else {
            plugin.Ex_F_PreEtiqueta(nullptr, asModal);
        }
    };

    int rc = 0;
    const bool fromCommandLine = cli.isSet(screen) || cli.isSet(showError) || cli.isSet(showMessage);
    if (cli.isSet(headlessPrint)) {
        HeadlessPrint print;
        plugin.Ex_F_PreEtiqueta(nullptr, true);
        rc = print.succeeded() ? 0 : 5;
    } else if (fromCommandLine) {
        if (cli.isSet(showError) || cli.isSet(showMessage)) {
            if (!plugin.ShowDialog) {
                std::fprintf(stderr, "velta-host: this library has no VeltaTest_ShowDialog export\n");
                rc = 3;
            } else {
                if (shooter.enabled()) {
                    shooter.start();
                }
                if (cli.isSet(showError)) {
                    plugin.ShowDialog(1, cli.value(showError).toUtf8().constData());
                } else {
                    plugin.ShowDialog(2, cli.value(showMessage).toUtf8().constData());
                }
            }
        } else if ((contingencia || printers) && !plugin.OpenScreen) {
            std::fprintf(stderr,
                         "velta-host: %s has no VeltaTest_OpenScreen export (the contingency and printers "
                         "screens open with --library .../libvelta_pcp_testing.so)\n",
                         qPrintable(libraryPath));
            rc = 3;
        } else {
            open(cli.value(screen), isModal);
        }
        if (!isModal && !shooter.enabled()) {
            rc = QApplication::exec();  // the screen stays until the user closes the last window
        } else if (!isModal) {
            QTimer::singleShot(3000, &app, &QCoreApplication::quit);
            QApplication::exec();
        }
        if (shooter.enabled() && !shooter.saved()) {
            rc = 5;
        }
    } else {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("velta-host"));
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        layout->addWidget(
            new QLabel(QStringLiteral("Sessão: %1 — empresa %2, idioma %3")
                           .arg(QString::fromUtf8(PQdb(conn)), cli.value(company), cli.value(language))));
        const struct {
            const char* caption;
            const char* name;
            bool modal;
        } buttons[] = {{"Linha de produção (modal)", "line", true},
                       {"Linha de produção", "line", false},
                       {"Pré-etiquetas (modal)", "prelabel", true},
                       {"Pré-etiquetas", "prelabel", false}};
        for (const auto& b : buttons) {
            auto* button = new QPushButton(QString::fromUtf8(b.caption));
            QObject::connect(button, &QPushButton::clicked, &window,
                             [&open, name = QString::fromLatin1(b.name), m = b.modal] { open(name, m); });
            layout->addWidget(button);
        }
        auto* quit = new QPushButton(QStringLiteral("Sair"));
        QObject::connect(quit, &QPushButton::clicked, &app, &QCoreApplication::quit);
        layout->addWidget(quit);
        window.setCentralWidget(central);
        window.show();
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(quit, &QPushButton::clicked, &window, &QWidget::close);
        rc = QApplication::exec();
    }

    // The ERP closes the plug-in's screens, calls LibExit and unloads it; its connection stays its own.
    plugin.LibExit();
    dlclose(plugin.handle);
    PQfinish(conn);
    return rc;
}
