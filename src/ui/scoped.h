#pragma once
// Values and controls changed for the length of a scope and put back however the scope ends
// (an exception too): no try/catch to restore them by hand.

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

namespace velta::data {
class Query;
}

namespace velta::ui {

// Sets variable to value; the previous value comes back at the end of the scope.
template <class T>
class ScopedValue {
  public:
    ScopedValue(T& variable, T value)
        : variable_(variable), previous_(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(previous_); }

  private:
    T& variable_;
    T previous_;
};

// Controls off for the length of a scope. Over a query: its data-aware controls stop following it
// (disableControls) and follow it again after (enableControls). Over widgets: each is disabled and
// gets back the state it had (a widget disabled before stays disabled); a widget destroyed
// meanwhile is skipped.
class ControlsDisabled {
  public:
    explicit ControlsDisabled(data::Query& query);
    ControlsDisabled(std::initializer_list<QWidget*> widgets);
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;
    ~ControlsDisabled();

  private:
    data::Query* query_ = nullptr;
    std::vector<std::pair<QPointer<QWidget>, bool>> widgets_;
};

}  // namespace velta::ui
