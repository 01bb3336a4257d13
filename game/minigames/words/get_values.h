#pragma once
// In each exercise panel of the word-arranging game: when the panel is first shown, tells the
// MANAGER how many words it holds (`b`, the number of its word slots).
#include "engine/core/component.h"

namespace game {

class get_values : public engine::Component {
public:
    int b = 0;

    void start() override;
};

}  // namespace game
