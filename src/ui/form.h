#pragma once
// Form: the base of every screen. It turns Qt's events into the screens' handlers
// (FormCreate, FormShow, FormActivate, FormClose, FormKeyPress), each run guarded so
// no exception reaches Qt; it offers key preview, the Enter-key navigation, tool
// buttons and pop-up menu items with shortcuts, and retranslation on language change.

#include <QDialog>
#include <QVariant>

class QAction;
class QHBoxLayout;
class QKeyEvent;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace velta::ui {

enum class CloseAction { None, Hide, Free };

class Form : public QDialog {
    Q_OBJECT
  public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Creates a screen and runs its FormCreate. Screens are made this way.
    template <class T, class... A>
    static T* make(A&&... args) {
        T* f = new T(std::forward<A>(args)...);
        f->runCreate();
        return f;
    }
    void runCreate();

    // Handlers; an override runs the base's first.
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    // action None keeps the screen open; a failure is reported and the screen closes anyway.
    virtual void FormClose(CloseAction& action);
    // True when the key was handled (swallowed).
    virtual bool FormKeyPress(QKeyEvent* event);

    // With key preview the screen sees every key typed in any of its controls first.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // The show handler can be taken off and given back (read-only mode of detail screens).
    bool showHandlerEnabled() const { return showHandler_; }
    // True while FormShow runs (it may process events: a scripted test step waits for it). Also
    // the dynamic property "showHandlerRunning", readable from code that does not share this class.
    bool showHandlerRunning() const { return property("showHandlerRunning").toBool(); }
    void setShowHandlerEnabled(bool on) { showHandler_ = on; }

    // The control focused when the screen is shown (the designed active control).
    QWidget* activeControl() const { return activeControl_; }
    void setActiveControl(QWidget* w) { activeControl_ = w; }

    // Enter-key navigation: in a data-aware grid the next column (from the last back to
    // the first); in a multi-line text box nothing when passMultiLine; otherwise the next
    // control in tab order. True when the key was used.
    bool enterNavigation(QKeyEvent* event, bool passMultiLine);

    // The screen's caption (its window title).
    QString caption() const { return windowTitle(); }

  protected:
    // Building blocks of the screens. The frame: a tool bar panel ("Panel_ToolBar") above
    // the body, both laid out on the screen; the screen fills the two layouts.
    struct ScreenFrame {
        QVBoxLayout* layout;  // the screen's own: tool bar panel, then body
        QWidget* toolBarPanel;
        QHBoxLayout* toolBar;
        QVBoxLayout* body;
    };
    ScreenFrame addScreenFrame();
    QToolButton* addToolButton(QHBoxLayout* bar, const char* name);
    QAction* addMenuItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {});
    virtual void retranslate() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  public:
    void done(int result) override;
    // A screen opens within the screen it shows on: no larger than its free area (what does
    // not fit then scrolls, or the layout's minimum is the screen's own fault) and placed on it.
    void setVisible(bool visible) override;
    void fitWithinScreen();

  private:
    bool created_ = false;
    bool keyPreview_ = false;
    bool showHandler_ = true;
    QWidget* activeControl_ = nullptr;
};

}  // namespace velta::ui
