/*
 * Runs the ball errand from the child's first entry to finish(). AA is set before the wait begins,
 * so coming back during it starts no second sequence.
 */
#include "game/outdoor/football.h"

#include "engine/physics/collider.h"
#include "game/core/praise.h"

namespace game {

void FOOTBALL::on_trigger_enter(engine::Collider& other) {
    if (other.tag() != "Player" || AA) return;
    AA = true;
    instruct(world(), "Play ball with your friends!");
    record_move("enter", true);
    start_sequence(runTheGame());
}

engine::Sequence FOOTBALL::runTheGame() {
    co_await engine::wait_seconds(kPlaySeconds);
    finish();
}

}  // namespace game
