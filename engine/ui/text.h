#pragma once
// A line or block of text on the UI, laid out by the renderer inside the object's rect.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() { colour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f); }
    explicit Text(std::string s) : Text() { text = std::move(s); }

    std::string text;
    float font_size = 32.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
