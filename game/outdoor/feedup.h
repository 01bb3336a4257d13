#pragma once
// The canteen meal, on the food panel: a dish empties by 0.002 of its fill a frame (frames, not
// seconds: about 500 frames from full). Once the fill is 0.01 or less the end sequence w8(0) waits
// 2 s of game time, raises RUN_THE_GAME of the "MainGameMaganer", puts the canteen destination back
// (hidden, marker shown, seat hidden), refills the dish and hides the panel.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sprite.h"

namespace engine {
class Image;
}

namespace game {

class FEEDUP : public engine::Component {
public:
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
