// Printer routes chosen from the port text and the kind of send; ports no route serves.

#include "labels/printer.h"
#include "labels/printer_routes.h"
#include "labels_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velta::labels::test {
namespace {

TEST(PrinterRouteChoiceTest, PortTextAndKindOfSendChooseTheRoute) {
    struct Case {
        const char* port;
        SendKind kind;
        const char* route;  // nullptr: no route
    } cases[] = {
        {"GENERIC", SendKind::Text, "generic"},
        {"generic", SendKind::LabelFile, "generic"},
        {"TSPRN", SendKind::Text, "text device"},
        {"TSPRN", SendKind::LabelFile, "text device"},
        {"PRN", SendKind::Text, "file"},  // the device PRN of the port map for a template
        {"PRN", SendKind::LabelFile, "text device"},
        {"lpt1", SendKind::Text, "file"},
        {"COM2:", SendKind::LabelFile, "file"},
        {"socket://127.0.0.1:9100", SendKind::Text, "socket"},
        {"/tmp/porta", SendKind::Text, "file"},
        {"tsprn", SendKind::Text, nullptr},  // not TSPRN, not a port, not a path
        {"LPT1X", SendKind::LabelFile, nullptr},
        {"Impressora da Linha", SendKind::Text, nullptr},
    };
    for (const Case& c : cases) {
        const PrinterRoute* r = printerRouteFor(QString::fromUtf8(c.port), c.kind);
        if (c.route == nullptr) {
            EXPECT_EQ(r, nullptr) << c.port;
        } else {
            ASSERT_NE(r, nullptr) << c.port;
            EXPECT_EQ(r->name, QString::fromUtf8(c.route)) << c.port;
        }
    }
}

// A port text that no route serves ends with that send's own connection message, and
// nothing is written anywhere: not even a file of that name in the current folder.
TEST(PrinterRouteChoiceTest, UnknownPortFailsWithItsConnectionMessageAndCreatesNoFile) {
    QTemporaryDir dir;
    QString anterior = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QString arquivo = dir.filePath(QStringLiteral("etiqueta_1"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("^XA^XZ\r\n");
    }
    for (QString porta : {QStringLiteral("tsprn"), QStringLiteral("LTP1")}) {
        try {
            EnviarDadosImpressora(QStringLiteral("^XA^XZ"), porta);
            ADD_FAILURE() << "no error for " << porta.toStdString();
        } catch (const velta::data::Error& e) {
            // One catch of the library's base reads the operator's text and what failed underneath.
            EXPECT_EQ(e.category(), velta::data::ErrorCategory::Printer);
            EXPECT_EQ(e.userText(), QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
                                        QStringLiteral(" da impressora !"));
            EXPECT_TRUE(e.technicalText().contains(QStringLiteral("no printer route")))
                << e.technicalText().toStdString();
        }
        std::vector<Message> shown;
        EXPECT_TRUE(EnviarArquivoPorta(arquivo, porta, [&](const QString& t, int s, bool e) {
            shown.push_back({t, s, e});
        }));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
        EXPECT_FALSE(QFile::exists(dir.filePath(porta))) << porta.toStdString();
    }
    QDir::setCurrent(anterior);
}

// A route registered later is asked first; the kind of send reaches it.
TEST(PrinterRouteChoiceTest, RegisteredRouteTakesItsPorts) {
    static std::vector<std::pair<QString, SendKind>> recebidos;
    registerPrinterRoute(
        {QStringLiteral("memoria"),
         [](const QString& port, SendKind) { return port.startsWith(QLatin1String("mem:")); },
         [](const QString&, const QString& text, SendKind kind, int) {
             recebidos.emplace_back(text, kind);
         }});
    EnviarDadosImpressora(QStringLiteral("^XA1^XZ"), QStringLiteral("mem:a"));
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].first, QStringLiteral("^XA1^XZ"));
    EXPECT_EQ(recebidos[0].second, SendKind::Text);
    EXPECT_EQ(printerRouteFor(QStringLiteral("mem:a"), SendKind::LabelFile)->name, QStringLiteral("memoria"));
}

}  // namespace
}  // namespace velta::labels::test
