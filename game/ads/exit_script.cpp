/*
 * Starts a sequence that waits two seconds, then asks the platform service to quit.
 */
#include "game/ads/exit_script.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace game {

void ExitScript::start() { start_sequence(quit_later()); }

engine::Sequence ExitScript::quit_later() {
    co_await engine::wait_seconds(2.0);
    world().service<engine::Platform>().quit();
}

}  // namespace game
