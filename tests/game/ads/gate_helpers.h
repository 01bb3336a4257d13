#pragma once
// Answers the parental gate in tests: as a grown-up would, by tapping the named keys on screen, or
// straight through its keys' calls when a test only needs to get past it.
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "game/ads/parental_gate.h"
#include "tests/support/test_world.h"

namespace test {

inline bool gate_open(engine::World& world) {
    const game::ParentalGate* gate = game::ParentalGate::find(world);
    return gate && gate->is_open();
}

// Presses the open gate's digits in order; false if no gate is open.
inline bool answer_gate(engine::World& world) {
    game::ParentalGate* gate = game::ParentalGate::find(world);
    if (!gate || !gate->is_open()) return false;
    const auto digits = gate->challenge().digits();
    for (int d : digits) gate->press(d);
    return !gate->is_open();
}

// Taps the middle of an object's rect and lets the tap land.
inline void tap_object(TestWorld& w, const engine::GameObject& object) {
    w->service<engine::Input>().tap(object.get_component<engine::RectTransform>()->screen_rect().center());
    w.frames(3);
}

// Taps the gate's key showing `digit`, found on screen as a child sees it; false if it is not there.
inline bool tap_gate_key(TestWorld& w, int digit) {
    auto& tree = w->service<engine::ScreenTree>();
    tree.invalidate();
    for (const engine::ScreenNode* key : tree.all(engine::ScreenRole::Button, "gate key"))
        if (key->label == std::to_string(digit) && key->reachable) {
            w->service<engine::Input>().tap(key->center());
            w.frames(3);
            return true;
        }
    return false;
}

}  // namespace test
