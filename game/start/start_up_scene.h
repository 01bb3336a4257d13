#pragma once
// Scene 0: the long-lived objects (once per run) and the consent splash on the canvas "Canvas":
// child "ConsentPanel" (a question put to the parent, "Allow", "Don't allow", what each does, the
// "Privacy Policy" link) and, above it, the loading screen "Splashloading" with a bar that fills
// over the 10-second wait.
#include "engine/core/world.h"

namespace game {

class SplashManager;

// The consent panel's words. The ads are always asked for as child-directed and non-personalised
// (AdsInappManager), so the answer changes what is stored, never which ads come.
namespace consent_text {
inline constexpr const char* heading = "For parents";
inline constexpr const char* question =
    "This free game shows ads. May the ads use data from this device to personalise them?";
inline constexpr const char* promise =
    "Whatever you choose, the game only asks for child-safe ads that are not personalised.";
inline constexpr const char* allow = "Allow";
inline constexpr const char* decline = "Don't allow";
inline constexpr const char* allow_effect = "You say yes. The game starts.";
inline constexpr const char* decline_effect = "Your no is saved on this device. The game starts.";
}  // namespace consent_text

// The scene's content after the long-lived objects; returns the splash controller.
SplashManager* build_consent_splash(engine::World& world);

}  // namespace game
