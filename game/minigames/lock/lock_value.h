#pragma once
// On each number mark of the combination dial: the number written on it. The mark's collider, tagged
// "Value", is what the dial's pointer reads as it passes.
#include <string>

#include "engine/core/component.h"

namespace game {

class LockValue : public engine::Component {
public:
    std::string value;
};

}  // namespace game
