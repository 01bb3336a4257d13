/*
 * A tap saves the object's rotation and scale, then a sequence offsets one of them from that saved
 * pose frame by frame; the pose is put back at the end, on a new tap or on disable.
 */
#include "game/props/tap_answer.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/sound_manager.h"

namespace game {

void TapAnswer::answer() {
    // Goes back to rest before saving again, or a tap in mid-move would make the tilted or swollen
    // pose the new rest.
    if (moving_) {
        stop_sequence(move_id_);
        rest();
    }
    rest_rotation_ = transform().local_rotation();
    rest_scale_ = transform().local_scale();
    moving_ = true;
    move_id_ = start_sequence(Move_());
    if (cue)
        if (SoundManager* s = SoundManager::find(world())) (s->*cue)();
}

engine::Sequence TapAnswer::Move_() {
    const double begun = world().time().time;
    for (;;) {
        const double t = seconds > 0.0 ? (world().time().time - begun) / seconds : 1.0;
        if (t >= 1.0) {
            rest();
            co_return;
        }
        const double fade = 1.0 - t;
        if (move == Move::Wiggle) {
            // Three full swings, dying away: with amount 12, t = 1/12 gives 11 degrees.
            const double degrees = std::sin(t * 6.0 * std::numbers::pi) * fade * amount;
            transform().set_local_rotation(rest_rotation_ *
                                           glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 0, 1)));
        } else {
            const double grow = std::sin(t * std::numbers::pi) * amount / 100.0;
            transform().set_local_scale(rest_scale_ * static_cast<float>(1.0 + grow));
        }
        co_await engine::next_frame();
    }
}

void TapAnswer::rest() {
    // When idle the saved pose may be out of date, so the transform is left alone.
    if (!moving_) return;
    moving_ = false;
    transform().set_local_rotation(rest_rotation_);
    transform().set_local_scale(rest_scale_);
}

void TapAnswer::on_disable() { rest(); }

}  // namespace game
