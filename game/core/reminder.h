#pragma once
// Says the child's current task again when nothing has happened for a while: a child who was not
// listening, or who is stuck, hears what to do. One per world (a service). The school day watches
// each lesson; an activity feeds it with progress() for every move it judges (Activity::record_move
// does) and may change what is said again (set_words: a question is more use than the instruction).
//
// Reminders count game seconds, so a pause holds them. A reminder waits while the voice is still
// saying a sentence (Voice::busy), so it never cuts one off.
#include <functional>
#include <string>

#include "engine/core/world.h"

namespace game {

class Reminder : public engine::Service {
public:
    struct Timing {
        double quiet_seconds = 10.0;    // with no progress, until the first reminder
        double between_seconds = 20.0;  // at least this long between two reminders
    };

    explicit Reminder(engine::World& world);
    ~Reminder() override;
    Reminder(const Reminder&) = delete;
    Reminder& operator=(const Reminder&) = delete;

    // Starts watching from now: `words` are said again when due, after `on_due` (the school shows
    // its objective bar again). Replaces what was watched before.
    void watch(std::string words, Timing timing, std::function<void()> on_due = {});
    void stop();
    bool watching() const { return watching_; }

    // The child did something that counts: the quiet time starts again.
    void progress();
    void set_words(std::string words) { words_ = std::move(words); }
    const std::string& words() const { return words_; }

private:
    void check();

    engine::World& world_;
    int hook_ = 0;
    bool watching_ = false;
    std::string words_;
    Timing timing_;
    std::function<void()> on_due_;
    double last_progress_ = 0.0;
    double last_reminder_ = -1.0;  // none yet
};

}  // namespace game
