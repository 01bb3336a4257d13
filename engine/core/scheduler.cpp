/*
 * Steps coroutines and delayed calls from two passes per frame. Each step runs in resume, which
 * reads the wait request the coroutine left in its promise and stores it in the entry, where due
 * tests it on later passes. Entries are reached by index because a step may start more sequences
 * and move the vector. Ending or stopping one only marks it dead; sweep erases it once no pass is
 * running, so indices stay valid meanwhile.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {
// Fixed steps add up in floating point; a wait of exactly n steps must not slip a frame.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Sequence::promise_type::unhandled_exception() noexcept {
    log_error("a timed sequence threw an exception; sequences must not throw");
    std::abort();
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (!e.dead && e.handle) e.handle.destroy();
}

Scheduler::Entry* Scheduler::find(SequenceId id) {
    for (auto& e : entries_)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(SequenceId id) const {
    for (const auto& e : entries_)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

SequenceId Scheduler::start(Component* owner, Sequence sequence) {
    if (!sequence.valid()) return 0;
    Entry e;
    e.id = next_id_++;
    e.owner = owner;
    e.handle = sequence.release();
    e.started_frame = time_.frame_count;
    entries_.push_back(std::move(e));
    // The id is saved before the first step, which may move the entries or end this one; find then
    // tells whether it is still alive.
    const SequenceId id = entries_.back().id;
    resume(entries_.size() - 1);
    return find(id) ? id : 0;
}

// End-of-frame and child waits are never due here: run_end_of_frame resumes the first, and the end
// of the child releases the second.
bool Scheduler::due(const Entry& e) const {
    switch (e.wait) {
        case WaitKind::GameSeconds: return time_.time + kTimeEpsilon >= e.due;
        case WaitKind::RealSeconds: return time_.real_time + kTimeEpsilon >= e.due;
        case WaitKind::NextFrame: return time_.frame_count > e.started_frame;
        case WaitKind::Until: return !e.until || e.until();
        case WaitKind::None:
        case WaitKind::EndOfFrame:
        case WaitKind::Child: return false;
    }
    return false;
}

void Scheduler::resume(std::size_t index) {
    // The count is reset only by run_sequences, so first steps from start and end-of-frame steps
    // add to it too.
    if (++resumes_this_pass_ > max_resumes_per_pass) {
        log_error("timed sequences resumed more than the per-frame cap: a sequence loops without waiting");
        std::abort();
    }
    // Handle and id are copied out because the step may grow entries_ and leave references into it
    // dangling.
    Sequence::Handle h = entries_[index].handle;
    const SequenceId id = entries_[index].id;
    entries_[index].running = true;
    h.promise().wait = WaitRequest{};
    h.resume();
    // The vector may have grown while the step ran; look the entry up again by index.
    Entry& e = entries_[index];
    e.running = false;
    // kill leaves the handle of a running entry alone, since a coroutine frame cannot be destroyed
    // while it executes; it is destroyed here, after the step has returned.
    if (e.dead) {  // stopped from inside its own step
        h.destroy();
        e.handle = {};
        return;
    }
    if (h.done()) {
        const SequenceId parent = e.parent;
        kill(index);
        if (parent)
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].id == parent && !entries_[i].dead && !entries_[i].running) {
                    // The parent resumes in the next pass, like any other wait that is over.
                    entries_[i].wait = WaitKind::NextFrame;
                    // Set one frame back so the next-frame test passes at once: in frame 10 this
                    // stores 9, and 10 > 9. Parents sit before their children in the vector, so a
                    // pass that ends the child has already gone by the parent.
                    entries_[i].started_frame = time_.frame_count - 1;
                    break;
                }
        return;
    }
    WaitRequest req = std::move(h.promise().wait);
    e.wait = req.kind;
    e.started_frame = time_.frame_count;
    e.until = std::move(req.until);
    switch (req.kind) {
        case WaitKind::GameSeconds: e.due = time_.time + req.seconds; break;
        case WaitKind::RealSeconds: e.due = time_.real_time + req.seconds; break;
        case WaitKind::Child: {
            Entry child;
            child.id = next_id_++;
            child.owner = e.owner;
            child.handle = Sequence::Handle::from_address(req.child.address());
            child.parent = id;
            child.started_frame = time_.frame_count;
            // Must be set before the push_back below, which can move the vector and invalidate e.
            // The child then runs its first step at once, inside this call.
            e.waiting_for = child.id;
            entries_.push_back(std::move(child));
            resume(entries_.size() - 1);
            break;
        }
        default: break;
    }
}

// Stops an entry and, through waiting_for, the chain of children it waits on. The dead mark is set
// first, so a repeated call returns early and the handle is not destroyed twice.
void Scheduler::kill(std::size_t index) {
    Entry& e = entries_[index];
    if (e.dead) return;
    e.dead = true;
    const SequenceId child = e.waiting_for;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    if (child)
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == child) kill(i);
}

void Scheduler::stop(SequenceId id) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) kill(i);
}

bool Scheduler::is_running(SequenceId id) const { return find(id) != nullptr; }

void Scheduler::stop_owned_by(const Component* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner) kill(i);
    for (auto& inv : invokes_)
        if (inv.owner == owner) inv.dead = true;
}

Scheduler::InvokeId Scheduler::invoke(Component* owner, std::function<void()> fn, double delay, double repeat_every) {
    Invoke inv;
    inv.id = next_id_++;
    inv.owner = owner;
    inv.fn = std::move(fn);
    inv.due = time_.time + std::max(0.0, delay);
    inv.repeat = repeat_every;
    invokes_.push_back(std::move(inv));
    return invokes_.back().id;
}

void Scheduler::cancel_invoke(InvokeId id) {
    for (auto& inv : invokes_)
        if (inv.id == id) inv.dead = true;
}

void Scheduler::run_sequences() {
    resumes_this_pass_ = 0;
    ++pass_depth_;
    // Entries added during the loop are left out, as start has already run their first step.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].running) continue;
        if (due(entries_[i])) resume(i);
    }
    // Counted after the sequences have run, so a zero-delay invoke added by one of them can fire
    // in this pass, while one added by another invoke waits for the next.
    const std::size_t invoke_count = invokes_.size();
    for (std::size_t i = 0; i < invoke_count; ++i) {
        if (invokes_[i].dead || time_.time + kTimeEpsilon < invokes_[i].due) continue;
        std::function<void()> fn = invokes_[i].fn;  // the call may add invokes
        // Rescheduled before the call, so the function can cancel its own repeat. The interval is
        // added to the old due time, not to the current time: due at 1.0 and repeating every 0.5,
        // a call made late at 2.2 is next due at 1.5, so missed calls are caught up one per pass.
        if (invokes_[i].repeat > 0.0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].dead = true;
        fn();
    }
    --pass_depth_;
    sweep();
}

void Scheduler::run_end_of_frame() {
    ++pass_depth_;
    const std::size_t count = entries_.size();
    // Each entry is visited once, so a sequence that waits for the end of frame again resumes in
    // the next frame's pass.
    for (std::size_t i = 0; i < count; ++i)
        if (!entries_[i].dead && !entries_[i].running && entries_[i].wait == WaitKind::EndOfFrame) resume(i);
    --pass_depth_;
    sweep();
}

void Scheduler::sweep() {
    if (pass_depth_ > 0) return;
    // Running entries stay even when dead, because resume still needs their index when the step
    // returns.
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
    std::erase_if(invokes_, [](const Invoke& i) { return i.dead; });
}

std::size_t Scheduler::running_count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace engine
