#pragma once
// Put on a panel: the cross-promotion icon shows while the panel is enabled and hides when it is not.
#include "engine/core/component.h"

namespace game {

class CrossPromoOnEnable : public engine::Component {
public:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace game
