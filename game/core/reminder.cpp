/*
 * Repeats a sentence when game time passes without progress. watch() starts the timing, progress()
 * restarts the quiet time, and check() runs as an Animation phase hook.
 */
#include "game/core/reminder.h"

#include <utility>

#include "game/core/voice.h"

namespace game {

Reminder::Reminder(engine::World& world) : world_(world) {
    hook_ = world_.add_phase_hook(engine::FramePhase::Animation, [this] { check(); });
}

Reminder::~Reminder() { world_.remove_phase_hook(hook_); }

void Reminder::watch(std::string words, Timing timing, std::function<void()> on_due) {
    watching_ = true;
    words_ = std::move(words);
    timing_ = timing;
    on_due_ = std::move(on_due);
    last_progress_ = world_.time().time;
    last_reminder_ = -1.0;
}

void Reminder::stop() {
    watching_ = false;
    on_due_ = nullptr;
}

void Reminder::progress() { last_progress_ = world_.time().time; }

void Reminder::check() {
    if (!watching_) return;
    const double now = world_.time().time;
    if (now - last_progress_ < timing_.quiet_seconds) return;
    // Progress doesn't shorten this wait: with the default timing, a reminder at 10 s and progress
    // at 12 s put the next at 30 s, not 22.
    if (last_reminder_ >= 0.0 && now - last_reminder_ < timing_.between_seconds) return;
    Voice& voice = world_.service<Voice>();
    if (voice.busy()) return;
    // Set before the callback, so that a watch() made there keeps its own reset.
    last_reminder_ = now;
    // A copy: the callback may watch something else.
    if (auto due = on_due_) due();
    voice.say(words_);
}

}  // namespace game
