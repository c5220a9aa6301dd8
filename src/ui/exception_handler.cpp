/*
 * Keeps one process-wide handler behind a mutex and routes the exception in flight to it, or to
 * stderr while none is installed. The slot and its mutex are function-local statics, so both exist
 * on first use, even during static initialisation.
 */
#include "ui/exception_handler.h"

#include "data/errors.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace velta::ui {

namespace {

std::mutex& handlerMutex() {
    static std::mutex m;
    return m;
}

ExceptionHandler& currentHandler() {
    static ExceptionHandler handler;
    return handler;
}

void writeToStderr(const std::exception& e) {
    std::fprintf(stderr, "velta_pcp: unhandled failure: %s\n", e.what());
}

}  // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
    std::lock_guard lock(handlerMutex());
    return std::exchange(currentHandler(), std::move(handler));
}

void handleCurrentException() noexcept {
    // Copied under the lock and called after its release, so a handler that calls
    // setExceptionHandler() does not deadlock on the non-recursive mutex.
    ExceptionHandler handler;
    {
        std::lock_guard lock(handlerMutex());
        handler = currentHandler();
    }
    try {
        try {
            throw;
        } catch (const velta::data::SilentAbort&) {
            return;
        } catch (const std::exception& e) {
            if (handler) {
                handler(e);
            } else {
                writeToStderr(e);
            }
        } catch (...) {
            const std::runtime_error unknown("unknown failure");
            if (handler) {
                handler(unknown);
            } else {
                writeToStderr(unknown);
            }
        }
    } catch (const std::exception& e) {
        // The handler itself failed (the error dialog could not be shown): never let it reach Qt.
        std::fprintf(stderr, "velta_pcp: failure while reporting a failure: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "velta_pcp: unknown failure while reporting a failure\n");
    }
}

}  // namespace velta::ui
