#pragma once
// Shows a sign's words only while the main camera sees all of them inside the part of the picture
// the school's HUD leaves clear: the objective bar across the top, Sound and Music under it on the
// left, Pause and "?" down the right. Running up to a race gate its words rise until they would pass
// behind the HUD, and go there.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class WordsClearOfHud : public engine::Component {
public:
    static constexpr float kClearTop = 0.19f;   // of the picture's height
    static constexpr float kClearSide = 0.16f;  // of its width, on each side

    engine::Ref<engine::GameObject> words;  // carries the Accessible whose box is checked

    void late_update() override;

private:
    bool in_the_clear(const engine::GameObject& w) const;
};

}  // namespace game
