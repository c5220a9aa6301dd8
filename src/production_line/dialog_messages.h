#pragma once
// The core's messages shown through the dialog service, over a screen.

#include "production_line/messages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace velta::production_line {

class DialogMessages : public Messages {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::DialogMessages)
  public:
    explicit DialogMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void show(MessageStyle style, const QString& text) override;
    bool confirm(const QString& text) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace velta::production_line
