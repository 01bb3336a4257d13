#pragma once
// Something a UI object draws (an image, a text): its colour, and whether it takes pointer hits.
// Kept as plain data; the renderer reads it through for_each_graphic_in_draw_order.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/opacity.h"

namespace engine {

class RectTransform;

class Graphic : public Component, public HasOpacity {
public:
    glm::vec4 colour{1.0f};
    // The pointer-hit switch: false lets hits fall through to whatever is drawn below.
    bool raycast_target = true;

    float opacity() const override { return colour.a; }
    void set_opacity(float alpha) override;

    RectTransform* rect_transform() const;

    // Listed on the ScreenTree while enabled (Text as text, others as pictures).
    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
