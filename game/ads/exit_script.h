#pragma once
// The exit scene's component: ends the app two seconds (game time) after the scene opens. The scene
// around it (game/start/exit_scene.cpp) says goodbye meanwhile: big words and the child waving.
#include "engine/core/component.h"

namespace game {

class ExitScript : public engine::Component {
public:
    void start() override;

private:
    engine::Sequence quit_later();
};

}  // namespace game
