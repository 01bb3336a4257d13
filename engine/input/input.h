#pragma once
// Pointer, touch and keys as components read them, sampled once a frame (phase Input).
// Backends (SDL, tests, the autopilot) push raw events into the same queue with the feed_* calls;
// nothing reads the device directly, so scripted input goes down exactly the path real input does.
#include <deque>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/world.h"

namespace engine {

enum class Key {
    Escape,  // doubles as the device's back key
    Up, Down, Left, Right,
    W, A, S, D,
    Space, Shift, Enter, F11,
};

class Input : public Service {
public:
    explicit Input(World& world);
    ~Input() override;

    // Primary pointer: mouse button 0 or the first touch. Screen pixels, origin top-left.
    bool pointer_down() const { return down_this_frame_; }   // went down this frame
    bool pointer_held() const { return held_; }
    bool pointer_up() const { return up_this_frame_; }       // went up this frame
    glm::vec2 pointer_position() const { return position_; }
    bool pointer_is_touch() const { return is_touch_; }

    // Set while something drawn above every scene (a full-screen ad) takes the pointer: the UI and
    // presses on colliders then ignore new presses. Cleared at every sample; the owner sets it again.
    bool pointer_captured() const { return captured_; }
    void set_pointer_captured(bool captured) { captured_ = captured; }

    bool key_held(Key k) const { return keys_held_.count(k) > 0; }
    bool key_down(Key k) const { return keys_down_.count(k) > 0; }  // went down this frame
    bool back_pressed() const { return key_down(Key::Escape); }
    // Takes a key from everyone who reads it later this frame (a panel on top that answered the back
    // key); it reads as up until it is pressed again.
    void consume_key(Key k) { keys_down_.erase(k); keys_held_.erase(k); }

    // Raw events, applied in order at the next sample. A press and release in the same frame are
    // spread over two frames, so a tap is never lost.
    void feed_pointer_move(glm::vec2 position, bool touch = false);
    void feed_pointer_press(glm::vec2 position, bool touch = false);
    void feed_pointer_release(glm::vec2 position, bool touch = false);
    void feed_key(Key key, bool pressed);
    void feed_back() { feed_key(Key::Escape, true); feed_key(Key::Escape, false); }

    // Whether fed events still wait for a sample: scripted input can let its last edge land first.
    bool pending() const { return !queue_.empty(); }
    // Convenience for scripted input: press now, release on the frame after.
    void tap(glm::vec2 position) { feed_pointer_press(position); feed_pointer_release(position); }

    void sample();  // frame phase Input

private:
    enum class EventKind { Move, Press, Release, KeyPress, KeyRelease };
    struct Event {
        EventKind kind;
        glm::vec2 position{0.0f};
        bool touch = false;
        Key key = Key::Escape;
    };
    World& world_;
    int hook_ = 0;
    std::deque<Event> queue_;
    bool captured_ = false;
    bool down_this_frame_ = false, up_this_frame_ = false, held_ = false, is_touch_ = false;
    glm::vec2 position_{0.0f};
    std::set<Key> keys_held_, keys_down_;
};

}  // namespace engine
