#pragma once
// The percentage under a loading bar: every frame, the whole percent of the bar's fill and "%",
// read after the frame's updates have moved the bar.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingPercentage : public engine::Component {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> counter;

    void late_update() override;
};

}  // namespace game
