#pragma once
// A picture on the UI, tinted by `colour`, optionally drawn only in part (fill amount), as the
// objective bar's timer and progress bars do.
#include "engine/core/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpriteRef sprite;
    FillMethod fill_method = FillMethod::None;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fill_origin = 0;
    bool fill_clockwise = true;
    bool preserve_aspect = false;

    float fill_amount() const { return fill_amount_; }
    // Kept within 0 and 1; NaN reads as 0.
    void set_fill_amount(float amount);

private:
    float fill_amount_ = 1.0f;
};

}  // namespace engine
