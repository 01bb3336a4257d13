#include "game/props/collider_script.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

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
    t.set_position(t.position() + t.forward() * (kWalkSpeed * world().time().delta));
}

void ColliderScript::on_collision_enter(const engine::Collision&) {
    if (turns()) game_object().transform().rotate({0.0f, -90.0f, 0.0f});
}

void ColliderScript::play(const char* clip) {
    if (auto* animation = game_object().get_component<engine::Animation>()) animation->play(clip);
}

void ColliderScript::on_trigger_enter(engine::Collider& other) {
    if (game_object().compare_tag("Door") && (other.tag() == "Player" || other.tag() == "myPlayer")) play(kOpenClip);
}

void ColliderScript::on_trigger_exit(engine::Collider& other) {
    if (game_object().compare_tag("Door") && (other.tag() == "Player" || other.tag() == "myPlayer")) play(kCloseClip);
}

}  // namespace game
