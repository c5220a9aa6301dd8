#pragma once
// The reporter of the screens: questions and messages through the dialog service, with the
// icons and buttons the screens always used (a question Yes/No, messages with OK).

#include "frame/reporter.h"

namespace velta::frame {

class DialogReporter : public Reporter {
  public:
    bool confirm(const QString& question) override;
    void inform(const QString& message) override;
    void warn(const QString& message) override;
    void error(const QString& message) override;
};

}  // namespace velta::frame
