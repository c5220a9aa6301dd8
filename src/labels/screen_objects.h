#pragma once
// What the label engine needs from the objects of the calling screen. The screens
// implement these over their widgets; the engine calls them only on the GUI thread
// (through the UI steps of the label thread), never on the label thread itself.

#include <QString>

namespace velta::labels {

class LabelProgressBar {
  public:
    virtual ~LabelProgressBar() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual int position() const = 0;
    virtual void setPosition(int position) = 0;
};

class LabelStatusBar {
  public:
    virtual ~LabelStatusBar() = default;
    // Removes the panels and shows one simple text from now on.
    virtual void setSimpleText(const QString& text) = 0;
};

class LabelConfirmationPanel {
  public:
    virtual ~LabelConfirmationPanel() = default;
    virtual void showAndRepaint() = 0;
    virtual void hide() = 0;
};

}  // namespace velta::labels
