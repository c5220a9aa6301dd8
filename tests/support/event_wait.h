#pragma once
// Waiting on the GUI thread the way the library's threads expect it: serving its events (queued
// steps of the label threads, timers, screens) until a condition holds or the time is up.

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <functional>

namespace velta::test {

inline bool serveEventsUntil(const std::function<bool()>& pred,
                             std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

}  // namespace velta::test
