#pragma once
// Runs timed sequences and delayed invokes, each owned by a component. Entries added while a pass
// runs wait for the next pass; cancelled entries are marked and swept, never erased mid-pass.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence at once up to its first wait. Returns 0 if it ended without waiting.
    SequenceId start(Component* owner, Sequence sequence);
    void stop(SequenceId id);
    bool is_running(SequenceId id) const;
    void stop_owned_by(const Component* owner);  // sequences and invokes

    using InvokeId = std::uint64_t;
    // Game time; `repeat_every` <= 0 runs once.
    InvokeId invoke(Component* owner, std::function<void()> fn, double delay, double repeat_every = 0.0);
    void cancel_invoke(InvokeId id);

    // Frame phases: resume what is due (game, real, next-frame and condition waits), then fire invokes.
    void run_sequences();
    void run_end_of_frame();

    std::size_t running_count() const;
    // A runaway loop that keeps resuming without waiting fails loudly instead of hanging the frame.
    static constexpr std::size_t max_resumes_per_pass = 200000;

private:
    struct Entry {
        SequenceId id = 0;
        Component* owner = nullptr;
        Sequence::Handle handle;
        SequenceId parent = 0;       // waiting parent, resumed when this one ends
        WaitKind wait = WaitKind::None;
        double due = 0.0;
        std::function<bool()> until;
        SequenceId waiting_for = 0;  // child id for WaitKind::Child
        long long started_frame = 0;
        bool running = false;
        bool dead = false;
    };
    struct Invoke {
        InvokeId id = 0;
        Component* owner = nullptr;
        std::function<void()> fn;
        double due = 0.0;
        double repeat = 0.0;
        bool dead = false;
    };

    Entry* find(SequenceId id);
    const Entry* find(SequenceId id) const;
    // Resumes one entry and records its next wait; ends it (and wakes its parent) when it finishes.
    void resume(std::size_t index);
    void kill(std::size_t index);
    void sweep();
    bool due(const Entry& e) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<Invoke> invokes_;
    SequenceId next_id_ = 1;
    int pass_depth_ = 0;
    std::size_t resumes_this_pass_ = 0;
};

}  // namespace engine
