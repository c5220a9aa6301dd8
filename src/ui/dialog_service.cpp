/*
 * Shows message boxes and modal screens through one replaceable service. The free functions at the
 * end pass their call to the current DialogService, which is created on first use unless another
 * was installed before. The default one builds a box on the stack, adds buttons from a shared
 * caption table and blocks until the person answers; screens run in runModal, which blocks in the
 * same way. Captions stay untranslated in the tables and are translated when shown, so an open box
 * can follow a change of language.
 */
#include "ui/dialog_service.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include <array>
#include <mutex>
#include <utility>

namespace velta::ui {

namespace {

struct ButtonText {
    MsgButton button;
    // Untranslated source text: QT_TRANSLATE_NOOP only marks it for extraction, and trDialog looks
    // up the translation at the moment of use.
    const char* text;
    QMessageBox::ButtonRole role;
};

// Captions of the standard buttons, in the order the boxes show them.
constexpr std::array<ButtonText, 9> kButtons{{
    {Yes, QT_TRANSLATE_NOOP("velta::ui::DialogService", "&Sim"), QMessageBox::YesRole},
    {No, QT_TRANSLATE_NOOP("velta::ui::DialogService", "&Não"), QMessageBox::NoRole},
    {Ok, QT_TRANSLATE_NOOP("velta::ui::DialogService", "OK"), QMessageBox::AcceptRole},
    {Cancel, QT_TRANSLATE_NOOP("velta::ui::DialogService", "Cancelar"), QMessageBox::RejectRole},
    {Abort, QT_TRANSLATE_NOOP("velta::ui::DialogService", "&Abortar"), QMessageBox::RejectRole},
    {Retry, QT_TRANSLATE_NOOP("velta::ui::DialogService", "&Repetir"), QMessageBox::AcceptRole},
    {Ignore, QT_TRANSLATE_NOOP("velta::ui::DialogService", "&Ignorar"), QMessageBox::AcceptRole},
    {YesToAll, QT_TRANSLATE_NOOP("velta::ui::DialogService", "Sim p/ &Todos"), QMessageBox::YesRole},
    {NoToAll, QT_TRANSLATE_NOOP("velta::ui::DialogService", "Não p/ T&odos"), QMessageBox::NoRole},
}};

// The context here must stay the same as in the QT_TRANSLATE_NOOP marks; with another one the
// lookup finds nothing and returns the Portuguese source text.
QString trDialog(const char* text) {
    return QCoreApplication::translate("velta::ui::DialogService", text);
}

const char* standardCaption(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Warning:
            return QT_TRANSLATE_NOOP("velta::ui::DialogService", "Aviso");
        case MsgIcon::Error:
            return QT_TRANSLATE_NOOP("velta::ui::DialogService", "Erro");
        case MsgIcon::Information:
            return QT_TRANSLATE_NOOP("velta::ui::DialogService", "Informação");
        case MsgIcon::Question:
            return QT_TRANSLATE_NOOP("velta::ui::DialogService", "Confirmação");
        case MsgIcon::None:
            break;
    }
    // Reached for None, and for a value outside the enum. Without a default label the compiler can
    // warn when a new icon is not handled.
    return QT_TRANSLATE_NOOP("velta::ui::DialogService", "Mensagem");
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A message box whose title (when it is a standard caption) and buttons follow a change of
// the interface language while it is open.
class MessageBox : public QMessageBox {
  public:
    // A non-null standardTitle wins over title and is translated again on a language change; a
    // title given by the caller stays as it is. The pointer is kept, not the text, so it must
    // outlive the box, as a string literal does.
    MessageBox(QWidget* parent, const char* standardTitle, const QString& title) : QMessageBox(parent) {
        standardTitle_ = standardTitle;
        setWindowTitle(standardTitle ? trDialog(standardTitle) : title);
    }

    void addButtons(MsgButtons buttons, MsgButton defaultButton) {
        // An empty set becomes a lone OK, so the box has a button that carries the property run()
        // reads.
        if (buttons == velta::ui::NoButton) {
            buttons = velta::ui::Ok;
        }
        for (const ButtonText& b : kButtons) {
            if (!(buttons & b.button)) {
                continue;
            }
            QPushButton* pb = addButton(trDialog(b.text), b.role);
            // The property is how run() gets from the clicked button back to its MsgButton.
            pb->setProperty("veltaButton", static_cast<unsigned>(b.button));
            pb->setObjectName(QString::fromLatin1("btn%1").arg(static_cast<unsigned>(b.button)));
            buttons_.push_back({pb, b.text});
            if (b.button == defaultButton) {
                setDefaultButton(pb);
            }
        }
        // Picks the answer for Esc or closing the window: Cancel before No, and OK only when it
        // stands alone. Yes|No|Cancel gives Cancel and Yes|No gives No, while Abort|Retry|Ignore
        // leaves NoButton, so no escape button is set below and Qt's own choice applies.
        if (buttons & velta::ui::Cancel) {
            closeAnswer_ = velta::ui::Cancel;
        } else if (buttons & velta::ui::No) {
            closeAnswer_ = velta::ui::No;
        } else if (buttons == velta::ui::Ok) {
            closeAnswer_ = velta::ui::Ok;
        }
        for (const auto& [pb, text] : buttons_) {
            if (static_cast<MsgButton>(pb->property("veltaButton").toUInt()) == closeAnswer_) {
                setEscapeButton(pb);
            }
        }
    }

    MsgButton run() {
        exec();
        if (auto* pressed = clickedButton()) {
            const QVariant v = pressed->property("veltaButton");
            if (v.isValid()) {
                return static_cast<MsgButton>(v.toUInt());
            }
        }
        // No button of ours was clicked, so the box counts as closed.
        return closeAnswer_;
    }

  protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            if (standardTitle_) {
                setWindowTitle(trDialog(standardTitle_));
            }
            for (const auto& [pb, text] : buttons_) {
                pb->setText(trDialog(text));
            }
        }
        QMessageBox::changeEvent(event);
    }

  private:
    const char* standardTitle_ = nullptr;
    // Each button with its source text, needed to translate it again. The box owns the buttons, as
    // addButton makes them its children.
    std::vector<std::pair<QPushButton*, const char*>> buttons_;
    MsgButton closeAnswer_ = velta::ui::NoButton;
};

// Real windows on the screen.
class WidgetDialogService : public DialogService {
  public:
    MsgButton messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                         MsgButtons buttons, MsgButton defaultButton) override {
        // The null standard title keeps the caller's title through a language change.
        MessageBox box(parent, nullptr, title);
        box.setIcon(qtIcon(icon));
        box.setText(text);
        box.addButtons(buttons, defaultButton);
        return box.run();
    }

    MsgButton messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons,
                         MsgButton defaultButton) override {
        // Over the window the person works in; right after another box closed no window may be
        // active yet, and the box then belongs over the topmost modal screen (never at the corner
        // of the screen, as a box without a window opens on some window systems).
        QWidget* over = QApplication::activeWindow();
        if (over == nullptr) {
            over = QApplication::activeModalWidget();
        }
        MessageBox box(over, standardCaption(icon), {});
        box.setIcon(qtIcon(icon));
        box.setText(text);
        box.addButtons(buttons, defaultButton);
        return box.run();
    }

    int showModal(QWidget* screen) override { return runModal(screen); }

    void setClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString clipboardText() const override { return QGuiApplication::clipboard()->text(); }
};

std::mutex& serviceMutex() {
    static std::mutex m;
    return m;
}

// Holder of the current service, empty until first use; instance() and install() touch it only
// under serviceMutex().
std::unique_ptr<DialogService>& currentService() {
    static std::unique_ptr<DialogService> service;
    return service;
}

// Ends a local event loop when the watched widget is hidden or closed.
class CloseWatcher : public QObject {
  public:
    CloseWatcher(QWidget* w, QEventLoop* loop) : loop_(loop) { w->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A close the screen refuses (a save question answered Cancel) leaves it visible, so
        // only hiding ends the loop.
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            loop_->quit();
        }
        // The event is only observed: the screen still handles its own hiding.
        return false;
    }

  private:
    QEventLoop* loop_;
};

}  // namespace

// Blocks until the screen is hidden or destroyed. A QDialog has its own exec(); other widgets get
// a local event loop and give their answer in the dynamic property "modalResult". A screen that
// sets it to 1 returns 1; one that never sets it returns Rejected, as does a null or destroyed
// screen.
int runModal(QWidget* screen) {
    if (!screen) {
        return QDialog::Rejected;
    }
    if (auto* dlg = qobject_cast<QDialog*>(screen)) {
        return dlg->exec();
    }
    // The screen may be deleted while the loop runs; the guard then reads as null and the screen
    // is not touched again.
    QPointer<QWidget> guard(screen);
    QEventLoop loop;
    CloseWatcher watcher(screen, &loop);
    QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    screen->setWindowModality(Qt::ApplicationModal);
    screen->show();
    // A screen that closes itself while being shown has already sent its Hide. Quitting a loop
    // that is not yet running has no effect, so entering it now would wait for an event that never
    // comes.
    if (screen->isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (!guard) {
        return QDialog::Rejected;
    }
    screen->removeEventFilter(&watcher);
    const QVariant result = screen->property("modalResult");
    return result.isValid() ? result.toInt() : QDialog::Rejected;
}

DialogService& DialogService::instance() {
    std::lock_guard lock(serviceMutex());
    auto& service = currentService();
    if (!service) {
        service = std::make_unique<WidgetDialogService>();
    }
    return *service;
}

// Hands the previous service to the caller, who can install it again later; the result is null
// when none existed yet. Installing null makes the next instance() create the default service.
std::unique_ptr<DialogService> DialogService::install(std::unique_ptr<DialogService> service) {
    std::lock_guard lock(serviceMutex());
    return std::exchange(currentService(), std::move(service));
}

MsgButton messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                     MsgButtons buttons, MsgButton defaultButton) {
    return DialogService::instance().messageBox(parent, title, text, icon, buttons, defaultButton);
}

MsgButton messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons, MsgButton defaultButton) {
    return DialogService::instance().messageDlg(text, icon, buttons, defaultButton);
}

// Goes through the service, so an installed one decides how the screen is shown; calling runModal
// directly bypasses it.
int showModal(QWidget* screen) {
    return DialogService::instance().showModal(screen);
}

QString standardDialogCaption(MsgIcon icon) {
    return trDialog(standardCaption(icon));
}

// Matches one button exactly: NoButton or a combination of buttons gives an empty string.
QString buttonCaption(MsgButton button) {
    for (const ButtonText& b : kButtons) {
        if (b.button == button) {
            return trDialog(b.text);
        }
    }
    return {};
}

}  // namespace velta::ui
