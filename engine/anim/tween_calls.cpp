/*
 * Creates self-removing tweens on an object and hands back a handle to control them. The public
 * calls go through start(), which kills the running call-made tween of the same property before it
 * adds and plays the new one. The handle checks its reference on each use, since the tween may be
 * gone by then.
 */
#include "engine/anim/tween_calls.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/opacity.h"

namespace engine {

namespace {

// Marks the tweens these calls create, so a newer one can replace them.
class CallTween : public Tween {};

// Only CallTween components are replaced; a plain Tween set up on the object is left running. The
// fields must be set before play(), which reads them at once.
TweenHandle start(GameObject& object, TweenProperty property, glm::vec3 to, float duration, Ease ease) {
    for (CallTween* old : object.get_components<CallTween>())
        if (old->property == property) old->kill();
    auto* t = object.add_component<CallTween>();
    t->property = property;
    t->to = to;
    t->duration = duration;
    t->ease = ease;
    t->destroy_on_complete = true;
    t->play();
    return TweenHandle(t);
}

}  // namespace

// Setting this after play() is early enough, because play() itself never completes a tween, even
// one of zero duration.
TweenHandle& TweenHandle::on_complete(std::function<void()> callback) {
    if (Tween* t = tween_.get()) t->on_complete = std::move(callback);
    return *this;
}

void TweenHandle::kill() {
    if (Tween* t = tween_.get()) t->kill();
    tween_.reset();
}

bool TweenHandle::alive() const {
    const Tween* t = tween_.get();
    return t && t->state() != TweenState::Complete && t->state() != TweenState::Idle;
}

TweenHandle tween_scale(GameObject& object, glm::vec3 to, float duration, Ease ease) {
    return start(object, TweenProperty::Scale, to, duration, ease);
}

TweenHandle tween_local_position(GameObject& object, glm::vec3 to, float duration, Ease ease) {
    return start(object, TweenProperty::LocalPosition, to, duration, ease);
}

TweenHandle tween_opacity(GameObject& object, float to, float duration, Ease ease) {
    bool found = false;
    for (const auto& c : object.components())
        if (!c->destroyed() && dynamic_cast<HasOpacity*>(c.get())) found = true;
    // Checked before start() so that a failed call neither kills an older tween nor adds a
    // component.
    if (!found) {
        log_error("tween_opacity: '" + object.name() + "' has nothing with an opacity");
        return {};
    }
    return start(object, TweenProperty::Opacity, glm::vec3(to, 0.0f, 0.0f), duration, ease);
}

}  // namespace engine
