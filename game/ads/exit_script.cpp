#include "game/ads/exit_script.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace game {
namespace {

// The goodbye screen is seen this long before the program quits.
constexpr double kGoodbyeSeconds = 2.0;

}  // namespace

void ExitScript::start() { start_sequence(quit_later()); }

engine::Sequence ExitScript::quit_later() {
    co_await engine::wait_seconds(kGoodbyeSeconds);
    world().service<engine::Platform>().quit();
}

}  // namespace game
