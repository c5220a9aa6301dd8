#include "labels/label_runtime.h"

#include "labels/connection_pool.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace velta::labels {

namespace {

using namespace std::chrono_literals;

std::mutex messageMutex;
MessageFunction messageFunction;

// Running label threads. Created at first use and never freed, like the lock: a label
// thread may still be leaving when static destructors run.
struct Registry {
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> stop;
        bool finished = false;
    };
    std::mutex mutex;
    std::condition_variable changed;  // a thread finished, or stop was requested
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t nextId = 1;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

struct LockState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<detail::DirectPrintLock::Ticket> queue;  // front = holder
    detail::DirectPrintLock::Ticket next = 1;
};

LockState& lockState() {
    static LockState* s = new LockState;
    return *s;
}

void joinFinished() {
    std::vector<std::thread> done;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (auto it = r.entries.begin(); it != r.entries.end();) {
            if (it->second.finished) {
                done.push_back(std::move(it->second.thread));
                it = r.entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (std::thread& t : done) {
        t.join();
    }
}

bool onGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

void setMessageFunction(MessageFunction f) {
    std::lock_guard lock(messageMutex);
    messageFunction = std::move(f);
}

int runningLabelThreads() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    int n = 0;
    for (const auto& [id, e] : r.entries) {
        n += e.finished ? 0 : 1;
    }
    return n;
}

void stopAllLabelThreads() {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        for (auto& [id, e] : r.entries) {
            e.stop->store(true);
        }
    }
    r.changed.notify_all();
    {
        LockState& s = lockState();
        std::lock_guard lock(s.mutex);  // no waiter misses the wake-up
    }
    lockState().changed.notify_all();

    bool gui = onGuiThread();
    while (runningLabelThreads() > 0) {
        if (gui) {
            // The label threads may be waiting for a GUI step (a message, a list refresh).
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        std::unique_lock lock(r.mutex);
        r.changed.wait_for(lock, 5ms);
    }
    joinFinished();
    closeIdleLabelConnections();
}

namespace detail {

bool runOnGuiThread(const std::function<void()>& fn, const std::atomic<bool>& stop) {
    auto guarded = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            qWarning().noquote() << "label engine: GUI step failed:" << e.what();
        } catch (...) {
            qWarning().noquote() << "label engine: GUI step failed";
        }
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        qWarning().noquote() << "label engine: no application object, GUI step skipped";
        return false;
    }
    if (QThread::currentThread() == app->thread()) {
        guarded(fn);
        return true;
    }
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool started = false;
        bool done = false;
        bool cancelled = false;
    };
    auto state = std::make_shared<State>();
    QMetaObject::invokeMethod(
        app,
        [state, fn, guarded] {
            {
                std::lock_guard lock(state->mutex);
                if (state->cancelled) {
                    return;
                }
                state->started = true;
            }
            guarded(fn);
            {
                std::lock_guard lock(state->mutex);
                state->done = true;
            }
            state->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(state->mutex);
    while (!state->done) {
        if (!state->started && stop.load()) {
            state->cancelled = true;
            return false;
        }
        state->changed.wait_for(lock, 20ms);
    }
    return true;
}

void showMessage(const QString& text, int fontSize, bool errorSound, const std::atomic<bool>& stop) {
    bool shown = runOnGuiThread(
        [&] {
            MessageFunction f;
            {
                std::lock_guard lock(messageMutex);
                f = messageFunction;
            }
            if (f) {
                f(text, fontSize, errorSound);
            } else {
                qWarning().noquote() << "label engine:" << text;
            }
        },
        stop);
    if (!shown) {
        qWarning().noquote() << "label engine (message not shown, stopping):" << text;
    }
}

void pause(int ms, const std::atomic<bool>& stop) {
    if (ms <= 0) {
        return;
    }
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop.load(); });
}

DirectPrintLock::Ticket DirectPrintLock::take() {
    LockState& s = lockState();
    std::lock_guard lock(s.mutex);
    Ticket t = s.next++;
    s.queue.push_back(t);
    return t;
}

bool DirectPrintLock::acquire(Ticket t, const std::atomic<bool>& stop) {
    LockState& s = lockState();
    std::unique_lock lock(s.mutex);
    s.changed.wait(lock, [&] { return s.queue.front() == t || stop.load(); });
    if (s.queue.front() == t) {
        return true;
    }
    std::erase(s.queue, t);
    lock.unlock();
    s.changed.notify_all();
    return false;
}

void DirectPrintLock::release(Ticket t) {
    LockState& s = lockState();
    {
        std::lock_guard lock(s.mutex);
        std::erase(s.queue, t);
    }
    s.changed.notify_all();
}

void startLabelThread(std::function<void(const std::atomic<bool>& stop)> body) {
    joinFinished();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::uint64_t id = r.nextId++;
    Registry::Entry& e = r.entries[id];
    e.stop = std::make_shared<std::atomic<bool>>(false);
    e.thread = std::thread([id, stop = e.stop, body = std::move(body)] {
        try {
            body(*stop);
        } catch (...) {
            qWarning().noquote() << "label engine: a label thread ended with an error";
        }
        Registry& reg = registry();
        {
            std::lock_guard l(reg.mutex);
            reg.entries[id].finished = true;
        }
        reg.changed.notify_all();
    });
}

}  // namespace detail

}  // namespace velta::labels
