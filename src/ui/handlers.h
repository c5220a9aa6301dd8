#pragma once
// The plumbing between a screen and what it listens to, written once:
// - connectHandler: a signal runs a handler of the screen through guarded() (Qt never sees an
//   exception); the connection belongs to the screen and ends with it;
// - Hooks: a screen's handlers on single-subscriber events (the std::function members of Query
//   such as afterScroll), emptied again when the screen goes, so an event never calls a
//   destroyed screen.

#include "ui/exception_handler.h"

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace velta::ui {

// handler: a member function of receiver, or any callable; it takes the signal's arguments or none.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto&&... args) {
        guarded([&] {
            if constexpr (std::is_invocable_v<Handler, Receiver*, decltype(args)...>) {
                std::invoke(handler, receiver, std::forward<decltype(args)>(args)...);
            } else if constexpr (std::is_invocable_v<Handler, Receiver*>) {
                std::invoke(handler, receiver);
            } else if constexpr (std::is_invocable_v<Handler, decltype(args)...>) {
                std::invoke(handler, std::forward<decltype(args)>(args)...);
            } else {
                std::invoke(handler);
            }
        });
    });
}

class Hooks {
  public:
    Hooks() = default;
    Hooks(const Hooks&) = delete;
    Hooks& operator=(const Hooks&) = delete;
    ~Hooks() { disconnectAll(); }

    // Sets the event's handler; the event is emptied when this object goes. The event's owner
    // must outlive this object (declare the Hooks after the queries it hooks).
    template <class... A, class F>
    void connect(std::function<void(A...)>& event, F&& handler) {
        event = std::forward<F>(handler);
        resets_.emplace_back([&event] { event = nullptr; });
    }
    void disconnectAll() {
        for (auto it = resets_.rbegin(); it != resets_.rend(); ++it) {
            (*it)();
        }
        resets_.clear();
    }

  private:
    std::vector<std::function<void()>> resets_;
};

}  // namespace velta::ui
