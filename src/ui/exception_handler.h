#pragma once
// The application's handler of failures that escape a screen's event handler.
// Qt must never see an exception, so every handler body runs through guarded():
// a SilentAbort ends quietly, anything else goes to the installed handler (the error
// dialog, installed when the host hands over its session).

#include <exception>
#include <functional>

namespace velta::ui {

using ExceptionHandler = std::function<void(const std::exception&)>;

// Installs the handler; returns the previous one. Without one, failures are written to stderr.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Hands the current exception (call inside a catch block) to the handler; SilentAbort is dropped.
void handleCurrentException() noexcept;

// Runs fn; returns false when it failed (the failure was already handled).
template <class F>
bool guarded(F&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

}  // namespace velta::ui
