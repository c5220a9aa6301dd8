// The direct-printing lock on its own: hand-over in ticket order to threads that parked
// in any order, withdrawn tickets, and a stop that frees every waiter.

#include "labels/label_runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;
using detail::DirectPrintLock;

// Threads that each wait for a ticket, record whether and in which order they got it,
// and release it.
struct Waiters {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> order;  // indexes of the tickets that got the lock
    int failed = 0;          // acquire() returned false
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};

    void start(int index, DirectPrintLock::Ticket t) {
        threads.emplace_back([this, index, t] {
            bool got = DirectPrintLock::acquire(t, stop);
            {
                std::lock_guard lock(mutex);  // recorded while the lock is held
                got ? order.push_back(index) : void(++failed);
            }
            DirectPrintLock::release(t);
            changed.notify_all();
        });
    }
    // Waits until n threads have come back; a lost wake-up fails here instead of hanging.
    bool waitFor(std::size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return order.size() + failed >= n; });
    }
    ~Waiters() {
        if (!waitFor(threads.size())) {
            stop = true;
            stopAllLabelThreads();
        }
        for (std::thread& t : threads) {
            t.join();
        }
    }
};

TEST(DirectPrintLockTest, HandsOverInTicketOrderWhateverOrderTheThreadsArriveIn) {
    DirectPrintLock::Ticket holder = DirectPrintLock::take();
    ASSERT_TRUE(DirectPrintLock::acquire(holder, std::atomic<bool>{false}));
    constexpr int n = 40;
    std::vector<DirectPrintLock::Ticket> tickets;
    for (int i = 0; i < n; ++i) {
        tickets.push_back(DirectPrintLock::take());
    }
    Waiters w;
    for (int i = n - 1; i >= 0; --i) {
        if (i != 7 && i != 8) {  // 7 and 8 are requests whose thread never started
            w.start(i, tickets[i]);
        }
    }
    DirectPrintLock::release(tickets[7]);
    std::this_thread::sleep_for(50ms);  // most threads are parked by now
    DirectPrintLock::release(holder);
    DirectPrintLock::release(tickets[8]);  // withdrawn while later tickets wait behind it
    ASSERT_TRUE(w.waitFor(n - 2));
    std::vector<int> expected;
    for (int i = 0; i < n; ++i) {
        if (i != 7 && i != 8) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(w.order, expected);
    EXPECT_EQ(w.failed, 0);
}

TEST(DirectPrintLockTest, StopFreesEveryWaiterAndLeavesTheLockUsable) {
    DirectPrintLock::Ticket holder = DirectPrintLock::take();
    ASSERT_TRUE(DirectPrintLock::acquire(holder, std::atomic<bool>{false}));
    Waiters w;
    for (int i = 0; i < 10; ++i) {
        w.start(i, DirectPrintLock::take());
    }
    std::this_thread::sleep_for(50ms);
    w.stop = true;
    stopAllLabelThreads();
    ASSERT_TRUE(w.waitFor(10));
    EXPECT_EQ(w.failed, 10);
    EXPECT_TRUE(w.order.empty());
    DirectPrintLock::release(holder);
    DirectPrintLock::Ticket next = DirectPrintLock::take();
    EXPECT_TRUE(DirectPrintLock::acquire(next, std::atomic<bool>{false}));
    DirectPrintLock::release(next);
}

}  // namespace
}  // namespace velta::labels::test
