#pragma once
// One-call tweens from an object's current value. Each adds a Tween component that removes itself
// when done; a newer call for the same property on the same object kills the older one, so two
// never fight. Opacity tweens act on a HasOpacity component of the object; without one they log an
// error and return an empty handle.
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* tween) : tween_(tween) {}

    // Runs once when the tween reaches its end (not when killed). No-op on an empty handle.
    TweenHandle& on_complete(std::function<void()> callback);
    // Stops the tween where it is.
    void kill();
    bool alive() const;
    Tween* get() const { return tween_.get(); }

private:
    Ref<Tween> tween_;
};

TweenHandle tween_scale(GameObject& object, glm::vec3 to, float duration, Ease ease = default_ease);
TweenHandle tween_local_position(GameObject& object, glm::vec3 to, float duration, Ease ease = default_ease);
TweenHandle tween_opacity(GameObject& object, float to, float duration, Ease ease = default_ease);

}  // namespace engine
