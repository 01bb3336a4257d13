#pragma once
// Something drawn whose opacity can be tweened (an image, a text). Lets the tweens fade a UI
// element without the animation layer knowing the UI.

namespace engine {

class HasOpacity {
public:
    virtual ~HasOpacity() = default;
    virtual float opacity() const = 0;
    virtual void set_opacity(float alpha) = 0;
};

}  // namespace engine
