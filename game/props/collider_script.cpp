/*
 * Moves, turns or animates an object according to its tag. update() handles walking, while the
 * physics callbacks handle turning and doors; small tag tests decide which of them act.
 */
#include "game/props/collider_script.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace game {

void ColliderScript::start() {
    body_ = game_object().get_component<engine::CapsuleCollider>();
    if (body_) physics_ = &world().service<engine::PhysicsWorld>();
}

// "MYplayer2" passes both this test and turns(), so it walks until it bumps and then sets off in a
// new direction.
bool ColliderScript::walks() const {
    const engine::GameObject& o = game_object();
    return o.compare_tag("w") || o.compare_tag("MYplayer2");
}

bool ColliderScript::turns() const {
    const engine::GameObject& o = game_object();
    return o.compare_tag("MYplayer2") || o.compare_tag("myPlayer");
}

void ColliderScript::update() {
    if (!walks()) return;
    engine::Transform& t = game_object().transform();
    // Scaling by frame time keeps the pace even: a 0.02 second frame gives 0.04 units.
    const glm::vec3 step = t.forward() * (kWalkSpeed * world().time().delta);
    engine::CapsuleCollider* body = body_.get();
    // The capsule's state is checked each frame, so switching it off later, as hurdlesRUN::start()
    // does, changes how the object moves.
    if (body && physics_ && body->is_active_and_enabled())
        physics_->move_capsule(*body, step);
    else
        t.set_position(t.position() + step);
}

void ColliderScript::on_collision_enter(const engine::Collision&) {
    if (turns()) game_object().transform().rotate({0.0f, -90.0f, 0.0f});
}

// Entering and leaving share this test, so whoever opens the door also closes it.
bool ColliderScript::opens_for(const engine::Collider& other) const {
    return game_object().compare_tag("Door") && (other.tag() == "Player" || other.tag() == "myPlayer");
}

void ColliderScript::play(const char* clip) {
    if (auto* animation = game_object().get_component<engine::Animation>()) animation->play(clip);
}

void ColliderScript::on_trigger_enter(engine::Collider& other) {
    if (opens_for(other)) play(kOpenClip);
}

void ColliderScript::on_trigger_exit(engine::Collider& other) {
    if (opens_for(other)) play(kCloseClip);
}

}  // namespace game
