#pragma once
// The five-star rating panel of the main menu. Opening it hides the cross-promotion icon and shows
// the medium rectangle; closing does the reverse. The panel animates until a star is chosen; any
// choice shows the same rate and close buttons, and rate opens this game's store page.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sprite.h"
#include "game/core/back_key.h"

namespace engine {
class Animation;
}

namespace game {

class Rating : public engine::Component {
public:
    // Set when a Rating is created and no live one is registered.
    static inline engine::Ref<Rating> instance;

    engine::Ref<engine::GameObject> rateUs;
    // Left to right; each carries an Image; stars 3 to 5 have a marker as their first child.
    std::vector<engine::Ref<engine::GameObject>> Stars;
    engine::SpriteRef filled;
    engine::SpriteRef Empty;
    engine::Ref<engine::Animation> StarAnimator;
    engine::Ref<engine::GameObject> rateUsButton;
    engine::Ref<engine::GameObject> CloseButton;

    void awake() override;
    void on_destroy() override;

    void OpenRateus();
    // i: 0 for the first star to 4 for the fifth.
    void StarSelected(int i);
    void CloseRateUs();
    void RateUs();

private:
    void set_star(std::size_t k, const engine::SpriteRef& picture);

    BackLayer back_;  // the back key closes the open panel
};

}  // namespace game
