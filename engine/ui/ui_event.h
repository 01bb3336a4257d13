#pragma once
// A list of listeners bound to a UI control (a button's click, a slider's change). Listeners are
// called in the order they were added; one may add or remove listeners (itself included) while
// being called: the change applies from the next invoke.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener) {
        const int id = next_id_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void remove_all() { listeners_.clear(); }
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
