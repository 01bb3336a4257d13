#pragma once
// Scene 0: the long-lived objects (once per run) and the consent splash on the canvas "Canvas":
// child "ConsentPanel" (the question, "Accept", "Decline", the "Privacy Policy" link) and, above
// it, the loading screen "Splashloading" with a bar that fills over the 10-second wait.
#include "engine/core/world.h"

namespace game {

class SplashManager;

// The scene's content after the long-lived objects; returns the splash controller.
SplashManager* build_consent_splash(engine::World& world);

}  // namespace game
