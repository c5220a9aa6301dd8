#include "labels/label_runtime.h"

#include "data/errors.h"
#include "labels/connection_pool.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

#include <algorithm>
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

// Held by a label thread while it posts a GUI step, and taken by the step before it reads
// what the label thread captured. Qt's event queue already orders the two, but inside Qt,
// where the thread sanitizer cannot see it; this makes the order visible to it.
std::mutex postMutex;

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

// The direct-printing queue. Each waiter parks on a condition variable of its own, so a
// release wakes only the next ticket holder, not every queued request. Waiters are woken
// while the mutex is held: the condition variable lives on the waiter's stack and is
// unregistered under the same mutex, so it exists for as long as anyone can reach it.
struct LockState {
    struct Entry {
        detail::DirectPrintLock::Ticket ticket;
        std::condition_variable* wake = nullptr;  // set while its thread waits in acquire()
    };
    std::mutex mutex;
    std::deque<Entry> queue;  // front = holder
    detail::DirectPrintLock::Ticket next = 1;

    auto find(detail::DirectPrintLock::Ticket t) {
        return std::find_if(queue.begin(), queue.end(), [t](const Entry& e) { return e.ticket == t; });
    }
    bool holds(detail::DirectPrintLock::Ticket t) const {
        return !queue.empty() && queue.front().ticket == t;
    }
    // Removes t; when it was the holder, the new holder's thread (if already waiting) is woken.
    void remove(detail::DirectPrintLock::Ticket t) {
        auto it = find(t);
        if (it == queue.end()) {
            return;
        }
        bool wasHolder = it == queue.begin();
        queue.erase(it);
        if (wasHolder && !queue.empty() && queue.front().wake != nullptr) {
            queue.front().wake->notify_one();
        }
    }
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
        // Every waiter checks its stop flag under this mutex before it parks, so none misses this.
        LockState& s = lockState();
        std::lock_guard lock(s.mutex);
        for (const LockState::Entry& e : s.queue) {
            if (e.wake != nullptr) {
                e.wake->notify_one();
            }
        }
    }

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
        } catch (const velta::data::Error& e) {
            qWarning().noquote() << "label engine: GUI step failed:" << e.technicalText();
        } catch (const std::exception& e) {
            qCritical().noquote() << "label engine: GUI step ended by an internal error:" << e.what();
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
    std::unique_lock posting(postMutex);
    QMetaObject::invokeMethod(
        app,
        [state, fn, guarded] {
            { std::lock_guard posted(postMutex); }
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
    posting.unlock();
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
    s.queue.push_back({t});
    return t;
}

bool DirectPrintLock::acquire(Ticket t, const std::atomic<bool>& stop) {
    LockState& s = lockState();
    std::unique_lock lock(s.mutex);
    auto it = s.find(t);
    if (it == s.queue.end()) {
        return false;  // already withdrawn
    }
    if (it == s.queue.begin()) {
        return true;
    }
    std::condition_variable wake;
    it->wake = &wake;
    wake.wait(lock, [&] { return s.holds(t) || stop.load(); });
    if (s.holds(t)) {
        s.queue.front().wake = nullptr;
        return true;
    }
    // Not the holder, so nobody waits for this ticket to leave: withdrawing it wakes no one.
    s.remove(t);
    return false;
}

void DirectPrintLock::release(Ticket t) {
    LockState& s = lockState();
    std::lock_guard lock(s.mutex);
    s.remove(t);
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
        } catch (const std::exception& falha) {
            // Execute reports its own failures; what reaches here is a fault of the engine.
            qCritical().noquote() << "label engine: a label thread ended by an internal error:"
                                  << falha.what();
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
