// A parameterless notification other scripts subscribe to: add() returns an
// id that remove() takes back. invoke() calls the handlers in the order
// they were added, over a copy, so a handler may add or remove handlers
// (its changes apply from the next invoke). With no handler it does nothing.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sl {

class ActionEvent {
public:
    int add(std::function<void()> handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void invoke() const {
        auto copy = handlers_;
        for (const auto& entry : copy)
            entry.second();
    }
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int lastId_ = 0;
};

}  // namespace sl
