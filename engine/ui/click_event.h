#pragma once
// The listeners a button calls when clicked, in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

class ClickEvent {
public:
    void AddListener(std::function<void()> listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    const std::vector<std::function<void()>>& listeners() const { return listeners_; }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine::ui
