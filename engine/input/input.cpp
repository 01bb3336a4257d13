/*
 * Queues raw pointer and key events and turns them into per-frame state when the world runs its
 * Input phase. Each sample clears the one-frame flags, then applies events in order until the
 * queue is empty or a second change of the same button would hide the first. What is left waits
 * for the next sample.
 */
#include "engine/input/input.h"

namespace engine {

Input::Input(World& world) : world_(world) {
    hook_ = world_.add_phase_hook(FramePhase::Input, [this] { sample(); });
}

// The hook captures `this`, so it must not outlive the service.
Input::~Input() { world_.remove_phase_hook(hook_); }

void Input::feed_pointer_move(glm::vec2 p, bool touch) { queue_.push_back({EventKind::Move, p, touch}); }
void Input::feed_pointer_press(glm::vec2 p, bool touch) { queue_.push_back({EventKind::Press, p, touch}); }
void Input::feed_pointer_release(glm::vec2 p, bool touch) { queue_.push_back({EventKind::Release, p, touch}); }
void Input::feed_key(Key key, bool pressed) {
    queue_.push_back({pressed ? EventKind::KeyPress : EventKind::KeyRelease, {}, false, key});
}

void Input::sample() {
    down_this_frame_ = false;
    up_this_frame_ = false;
    captured_ = false;
    keys_down_.clear();
    bool pointer_changed = false;
    std::set<Key> keys_changed;
    while (!queue_.empty()) {
        const Event e = queue_.front();
        switch (e.kind) {
            case EventKind::Move:
                position_ = e.position;
                is_touch_ = e.touch;
                break;
            case EventKind::Press:
            case EventKind::Release: {
                const bool press = e.kind == EventKind::Press;
                if (press == held_) {  // a repeated edge carries no news
                    position_ = e.position;
                    break;
                }
                // Returning before pop_front keeps this event at the head of the queue, and
                // everything behind it waits too, so order holds. A tap gives down in one frame
                // and up in the next.
                if (pointer_changed) return;  // the second edge waits for the next frame
                pointer_changed = true;
                position_ = e.position;
                is_touch_ = e.touch;
                held_ = press;
                (press ? down_this_frame_ : up_this_frame_) = true;
                break;
            }
            case EventKind::KeyPress:
            case EventKind::KeyRelease: {
                const bool press = e.kind == EventKind::KeyPress;
                // Skips key repeats, and also the release that follows consume_key, since the key
                // already reads as up.
                if (press == (keys_held_.count(e.key) > 0)) break;
                // Limited per key, so different keys can change in one frame while a press and
                // release of the same key take two.
                if (keys_changed.count(e.key)) return;
                keys_changed.insert(e.key);
                if (press) {
                    keys_held_.insert(e.key);
                    keys_down_.insert(e.key);
                } else {
                    keys_held_.erase(e.key);
                }
                break;
            }
        }
        queue_.pop_front();
    }
}

}  // namespace engine
