#pragma once
// A package event: any number of listeners, called in the order they were added. Listeners may add
// or remove listeners (or destroy the ad) while it fires; changes apply from the next fire.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener) {
        listeners_.push_back({next_id_, std::move(listener)});
        return next_id_++;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    void fire(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) e.fn(args...);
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
