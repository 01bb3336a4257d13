#pragma once
// The canteen meal, on the food panel: a dish empties by 0.002 of its fill a frame (frames, not
// seconds: about 500 frames from full). Once the fill is 0.01 or less the end sequence w8(0) waits
// 2 s of game time, puts the canteen destination back (hidden, marker shown, seat hidden), refills
// the dish and hands back, which hides the panel; a later showing eats the same dish again.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sprite.h"
#include "game/activity/activity.h"

namespace engine {
class Image;
}

namespace game {

class FEEDUP : public Activity {
public:
    FEEDUP() : Activity("FEEDUP", {CleanUp::HideObject}) {}

    engine::Ref<engine::Image> ProdImg;
    std::vector<engine::SpriteRef> ProdImgSprite;
    engine::Ref<engine::GameObject> canteenDestination;

    void on_enable() override;
    void start() override;  // chooses the dish, once per panel
    void update() override;

    // The end sequence: 0 runs it, any other value does nothing.
    engine::Sequence w8(int a);

private:
    bool ending_ = false;
};

}  // namespace game
