#pragma once
// How a subsystem's use case talks to the person running it without knowing any screen: a
// yes/no question, a message, progress. The screens answer through the dialog service
// (frame::DialogReporter, dialog_reporter.h); the cores' tests answer from a script. QtCore only.

#include <QString>

namespace velta::frame {

class Reporter {
  public:
    virtual ~Reporter() = default;
    // A yes/no question; true for yes.
    virtual bool confirm(const QString& question) = 0;
    virtual void inform(const QString& message) = 0;
    virtual void warn(const QString& message) = 0;
    virtual void error(const QString& message) = 0;
    // done of total steps of the work in progress; nothing to show by default.
    virtual void progress(int done, int total) {
        (void)done;
        (void)total;
    }
};

}  // namespace velta::frame
