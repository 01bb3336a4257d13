#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the world's scheduler.
//
//   engine::Sequence Door::open() {
//       play("Open");
//       co_await engine::wait_seconds(1.5f);   // game time: holds while the time scale is 0
//       close();
//   }
//   start_sequence(open());                    // runs at once up to the first wait
//
// Awaiting another Sequence runs it as a child of the same owner and resumes when it has ended.
// What a sequence holds across a wait should be a Ref, never a raw pointer to another object.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

class Sequence;

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> until;
    std::coroutine_handle<> child;  // for WaitKind::Child: a not-yet-started sequence
};

class Sequence {
public:
    struct promise_type {
        WaitRequest wait;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        [[noreturn]] void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to the scheduler, which destroys it from then on.
    Handle release() { return std::exchange(handle_, {}); }

    // co_await child_sequence(): the child runs under the same owner; the parent waits for its end.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> parent) noexcept {
            parent.promise().wait = WaitRequest{WaitKind::Child, 0.0, {}, child};
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

// Game seconds: scaled by the time scale, so a pause holds them.
inline WaitAwaiter wait_seconds(double s) { return {{WaitKind::GameSeconds, s, {}, {}}}; }
// Real seconds: run on while the game is paused.
inline WaitAwaiter wait_real_seconds(double s) { return {{WaitKind::RealSeconds, s, {}, {}}}; }
// Resumes in the next frame's sequence phase.
inline WaitAwaiter next_frame() { return {{WaitKind::NextFrame, 0.0, {}, {}}}; }
// Resumes at the end of this frame, after every per-frame step and animation.
inline WaitAwaiter end_of_frame() { return {{WaitKind::EndOfFrame, 0.0, {}, {}}}; }
// Resumes in the first sequence phase in which the condition holds.
inline WaitAwaiter wait_until(std::function<bool()> condition) {
    return {{WaitKind::Until, 0.0, std::move(condition), {}}};
}

// An operation that finishes later (a web request, a scene load); a sequence can wait for it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool is_done() const = 0;
};

inline WaitAwaiter wait_for(std::shared_ptr<const AsyncOperation> op) {
    return wait_until([op = std::move(op)] { return op->is_done(); });
}

using SequenceId = std::uint64_t;

}  // namespace engine
