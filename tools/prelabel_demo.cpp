// velta-prelabel-demo: the scripted print of "scripts/demo --headless". On a machine without a
// display it does what a person does on the pre-label screen of the demo plant: the first line,
// the port that "PORT.INI" proposes, "Etiqueta Produto" with two products and their counts, then
// "Etiqueta Quantidade" with two numbered rows; every question is answered Yes. It saves a
// picture of each screen and waits until the printer has received every label program. Then it
// puts the printer out of paper (DIR/state of velta-fake-printer) and prints one more numbered
// label: the printer's status refuses it before its program leaves, and the demo shows what the
// operator is told; the printer is put back to ready.
//
//   velta-prelabel-demo --conninfo "host=... dbname=velta" --printer-dir DIR --out DIR
//
// Run with QT_QPA_PLATFORM=offscreen; "PORT.INI" is read from the current folder.

#include "data/query.h"
#include "frame/library.h"
#include "labels/label_runtime.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "prelabels/f_preetiqueta_quantidade.h"
#include "support/scripted_dialogs.h"
#include "ui/exception_handler.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QToolButton>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using velta::prelabels::TF_PreEtiqueta;
using velta::prelabels::TF_PreEtiquetaProduto;
using velta::prelabels::TF_PreEtiquetaQuantidade;

QString printerDir;
QString outDir;
bool paperOut = false;  // the last phase: one label into a printer out of paper

void printerState(const char* state) {
    QFile f(QDir(printerDir).filePath(QStringLiteral("state")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(QByteArray(state) + "\n");
    }
    f.close();
    QThread::msleep(400);  // the printer reads its state file every 100 ms
}

int jobsReceived() {
    return int(QDir(printerDir).entryList({QStringLiteral("job-*.prn")}, QDir::Files).size());
}

bool waitForJobs(int count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (jobsReceived() < count) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

void picture(QWidget* screen, const char* name) {
    QCoreApplication::processEvents();
    const QString file = QDir(outDir).filePath(QString::fromLatin1(name));
    if (screen->grab().save(file)) {
        std::printf("demo: picture %s\n", qPrintable(file));
    }
}

void set(velta::data::Query& q, const char* field, const velta::data::Variant& v) {
    q.fieldByName(QString::fromLatin1(field)).setValue(v);
}

// Product screen: the day's products of the line with their suggested counts; two of them printed.
int produtos(TF_PreEtiquetaProduto* p, int* expected) {
    p->resize(1180, 420);
    p->btnatualizar->click();
    velta::data::Query& t = p->MainTable;
    for (const auto& [codigo, gerar] : {std::pair{"100100", 3}, std::pair{"100300", 2}}) {
        if (t.locate(QStringLiteral("CODIGO_PRODUTO"), velta::data::Variant(codigo))) {
            t.edit();
            set(t, "SEL", 1);
            set(t, "GERAR", gerar);
            t.post();
            *expected += gerar;
        }
    }
    t.first();
    p->B_Print->click();
    waitForJobs(*expected);
    picture(p, "prelabel_produto.png");
    return QDialog::Accepted;
}

// Quantity screen: numbered labels without planning.
int quantidade(TF_PreEtiquetaQuantidade* q, int* expected) {
    q->resize(520, 300);
    velta::data::Query& t = q->MainTable;
    if (paperOut) {
        set(t, "NUMERO", 102);
        set(t, "GERAR", 1);
        t.post();
        q->B_Print->click();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (velta::labels::runningLabelThreads() > 0 && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // The screen tells the outcome as the request ends (its follow-up runs on this loop).
        const auto told = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < told) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return QDialog::Accepted;
    }
    bool first = true;
    for (const auto& [numero, gerar] : {std::pair{100, 3}, std::pair{101, 1}}) {
        if (!first) {
            t.append();
        }
        first = false;
        set(t, "NUMERO", numero);
        set(t, "GERAR", gerar);
        t.post();
        *expected += 1;
    }
    q->B_Print->click();
    waitForJobs(*expected);
    picture(q, "prelabel_quantidade.png");
    return QDialog::Accepted;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: velta-prelabel-demo --conninfo CONNINFO --printer-dir DIR --out DIR\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "%sThe scripted print of the demo plant's pre-label screens (run with "
            "QT_QPA_PLATFORM=offscreen).\n",
            usage);
        return 0;
    }
    std::string conninfo;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--conninfo") == 0) {
            conninfo = argv[i + 1];
        } else if (std::strcmp(argv[i], "--printer-dir") == 0) {
            printerDir = QString::fromLocal8Bit(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--out") == 0) {
            outDir = QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    if (conninfo.empty() || printerDir.isEmpty() || outDir.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QDir().mkpath(outDir);

    PGconn* host = PQconnectdb(conninfo.c_str());
    if (PQstatus(host) != CONNECTION_OK) {
        std::fprintf(stderr, "demo: %s", PQerrorMessage(host));
        PQfinish(host);
        return 1;
    }
    PQclear(
        PQexec(host, "select velta.pkg_velta__set_empresa(1)"));  // the session's company, as the ERP sets it

    auto script = std::make_shared<velta::test::DialogScript>();
    velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));
    velta::frame::DBSync(host);
    velta::labels::setMessageFunction([](const QString& text, int, bool) {
        std::printf("demo: label engine tells the operator: \"%s\"\n",
                    qPrintable(QString(text).replace(QLatin1Char('\r'), QStringLiteral(" / "))));
    });
    velta::ui::setExceptionHandler(
        [](const std::exception& e) { std::printf("demo: failure: %s\n", e.what()); });

    int expected = jobsReceived();
    const int before = expected;
    script->onModal = [&](QWidget* screen, velta::test::DialogRecord&) {
        if (auto* p = qobject_cast<TF_PreEtiquetaProduto*>(screen)) {
            return produtos(p, &expected);
        }
        if (auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(screen)) {
            return quantidade(q, &expected);
        }
        return int(QDialog::Rejected);
    };
    {
        std::unique_ptr<TF_PreEtiqueta> f(velta::ui::Form::make<TF_PreEtiqueta>());
        f->resize(1100, 640);
        f->show();
        QCoreApplication::processEvents();
        std::printf("demo: line \"%s\", port \"%s\"\n", qPrintable(f->DBLookupComboBox1->currentText()),
                    qPrintable(f->portaImpressora()));
        f->B_Pesquisa_Principal->click();
        if (f->B_Filtro->isEnabled()) {
            f->B_Filtro->click();
        }
        f->clickLocaliza();
        picture(f.get(), "prelabel_tela.png");

        std::printf("demo: the printer runs out of paper; one more numbered label (102)\n");
        printerState("paper-out");
        paperOut = true;
        const int antes = jobsReceived();
        if (f->B_Filtro->isEnabled()) {
            f->B_Filtro->click();  // "Etiqueta Quantidade"
        }
        paperOut = false;
        printerState("ready");
        std::printf(
            "demo: label 102 refused before its program left: %d label programs received for it "
            "(received.log shows the status query alone)\n",
            jobsReceived() - antes);
    }
    for (const velta::test::DialogRecord& r : script->records) {
        if (r.kind != velta::test::DialogRecord::Kind::Modal) {
            std::printf("demo: message \"%s\"\n", qPrintable(r.text));
        }
    }
    const int received = jobsReceived() - before;
    std::printf("demo: %d label programs sent, %d received in %s\n", expected - before, received,
                qPrintable(printerDir));
    velta::labels::stopAllLabelThreads();  // LibExit does it too; the run ends with none left
    velta::frame::LibExit();
    velta::ui::DialogService::install(nullptr);
    PQfinish(host);
    return received == expected - before ? 0 : 1;
}
