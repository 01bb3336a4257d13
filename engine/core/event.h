#pragma once
// A list of listeners (a button's click, a slider's change, an ad's callbacks). Listeners are called
// in the order they were added; one may add or remove listeners (itself included), or destroy the
// owner, while being called: the change applies from the next invoke. An empty listener is skipped.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for remove().
    int add(Listener listener) {
        const int id = next_id_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    int count() const { return static_cast<int>(listeners_.size()); }

    void invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int next_id_ = 1;
};

}  // namespace engine
