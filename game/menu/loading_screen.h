#pragma once
// A full-screen loading panel: "Loading..." over a fill bar, with a LoadingPercentage under it.
// Used by the start-up splash and the menu.
#include <string>

#include "engine/core/world.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct LoadingScreen {
    engine::GameObject* root = nullptr;
    engine::Image* bar = nullptr;    // horizontal fill, starts empty
    engine::Text* counter = nullptr;
};

// Built active; the caller hides it when it should start hidden.
LoadingScreen build_loading_screen(engine::World& world, std::string name, engine::GameObject* parent);

}  // namespace game
