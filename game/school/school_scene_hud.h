#pragma once
// The school scene's screen canvas, named "Canvas" (the controller's _MainCanves). Its children:
//   0 ObjectiveBar   Object_3dOFF[0]: a wide rounded bar at the top with TypewriterText
//   1 SoundButtons   Object_3dOFF[1]: sound and music on/off (top left), each showing its state
//   2 FreezeOverlay  the freeze-tag button, hidden and not interactable until playmates are near
//   3 SprintButton   Object_3dOFF[2]: held down to sprint (bottom right)
//   4 JumpButton     Object_3dOFF[3]
//   5 Joystick       Object_3dOFF[4]: the on-screen stick (bottom left)
//   6 PauseButton    pauseBTN (top right)
//   7 ObjectiveButton tutorialButton "?" (below the pause button)
//   8 PanelPause     Resume, Replay, Settings, Menu
//   9 Level_Complete "Level Complete!" with Next, Replay, Menu
//  10 NextLoading    nextloading: a loading panel with a percentage and a fill bar
// Everything but the canvas itself starts hidden: the opening's hand-over shows the HUD.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Joystick;
}

namespace game {
class MainGameMaganer;
}

namespace game::school_scene {

// A control that tells when it is pressed and when it is let go (the sprint button).
class HoldButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    engine::Event<> on_down;
    engine::Event<> on_up;
    bool held() const { return held_; }
    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_pointer_up(const engine::PointerEvent& e) override;
    void on_disable() override;

private:
    bool held_ = false;
};

struct Hud {
    engine::GameObject* canvas = nullptr;
    std::vector<engine::Ref<engine::GameObject>> hud_objects;  // Object_3dOFF
    engine::GameObject* pause_button = nullptr;
    engine::GameObject* objective_button = nullptr;
    engine::GameObject* pause_panel = nullptr;
    engine::GameObject* level_complete = nullptr;
    engine::GameObject* next_loading = nullptr;
    engine::Joystick* joystick = nullptr;
};

// Buttons call `controller`'s operations (it may still be inactive while the scene is built).
Hud build_hud(engine::World& world, MainGameMaganer* controller);

}  // namespace game::school_scene
