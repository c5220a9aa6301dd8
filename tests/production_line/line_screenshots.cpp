// velta-line-screenshots <conninfo> <folder>: pictures of the production-line register and of every
// tab of its detail screen (line 1 of the demo plant), for the documentation; and the detail screen
// as it opens on the screen it runs on, "Geral" scrolled to its end.

#include "frame/library.h"
#include "production_line/f_linha_producao.h"
#include "production_line/f_linha_producao_detalhe.h"
#include "support/scripted_dialogs.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>
#include <memory>

// Drives the real register and detail forms without a user. It connects, installs scripted
// dialogs, pictures the register and clicks its edit button; the detail's pictures are then taken
// inside the callback that answers its modal run. Each successful save adds one to a counter that
// decides the exit code: 2 for a wrong argument count, 1 for a failed connection or a different
// number of pictures, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velta-line-screenshots <conninfo> <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    PGconn* host = PQconnectdb(argv[1]);
    if (PQstatus(host) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(host));
        return 1;
    }
    PQclear(PQexec(host, "select velta.pkg_velta__set_empresa(1)"));
    // Shared with the installed service, so the modal callback can still be set and cleared from
    // here after the service has taken ownership of the dialogs.
    auto script = std::make_shared<velta::test::DialogScript>();
    velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));
    velta::frame::DBSync(host);
    int saved = 0;
    {
        using velta::production_line::TF_LinhaProducao;
        std::unique_ptr<TF_LinhaProducao> reg(velta::ui::Form::make<TF_LinhaProducao>());
        reg->resize(760, 520);
        reg->show();
        QApplication::processEvents();
        saved += reg->grab().save(out.filePath(QStringLiteral("line_register.png"))) ? 1 : 0;
        auto* detail = reg->F_LinhaProducaoDetalhe;
        script->onModal = [&](QWidget* w, velta::test::DialogRecord&) {
            // Any other modal window is rejected without a picture.
            if (w != detail) {
                return int(QDialog::Rejected);
            }
            // As it opens on a plant PC's screen (run on a 1366x768 screen), "Geral" scrolled to its
            // last settings.
            detail->PageControl1->setCurrentWidget(detail->TabSheet_Geral);
            // Pending layout work runs first, so the scroll bar's maximum is that of the tab now
            // shown.
            QApplication::processEvents();
            if (auto* area = detail->TabSheet_Geral->findChild<QScrollArea*>()) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            }
            QApplication::processEvents();
            const QSize screen = detail->screen()->size();
            saved += detail->grab().save(out.filePath(QStringLiteral("line_detail_%1x%2_geral_end.png")
                                                          .arg(screen.width())
                                                          .arg(screen.height())))
                         ? 1
                         : 0;
            // Comes after the first picture, which needs the opening size; the tab pictures then
            // share one requested size.
            detail->resize(900, 860);
            for (int i = 0; i < detail->PageControl1->count(); ++i) {
                detail->PageControl1->setCurrentIndex(i);
                QApplication::processEvents();
                const QString name = QStringLiteral("line_detail_%1_%2.png")
                                         .arg(i + 1)
                                         .arg(detail->PageControl1->widget(i)->objectName());
                saved += detail->grab().save(out.filePath(name)) ? 1 : 0;
            }
            detail->Cancela();
            return int(QDialog::Rejected);
        };
        // The row must be current before the click, as the detail is opened from it.
        reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), velta::data::Variant(1));
        reg->B_Altera->click();
        // The callback captures locals of this block by reference, so it is dropped before they
        // go.
        script->onModal = nullptr;
    }
    velta::frame::LibExit();
    velta::ui::DialogService::install(nullptr);
    PQfinish(host);
    std::printf("%d pictures in %s\n", saved, argv[2]);
    // 11 is the register, the scrolled "Geral" and nine tabs; a tenth tab would make 12 and return
    // 1 until this number is raised.
    return saved == 11 ? 0 : 1;
}
