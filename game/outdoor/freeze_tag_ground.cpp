/*
 * Carries the playmates through one round of freeze tag: stood on their marks, set running, then
 * put back. The set-up saves each position and rotation that the putting back restores, so the two
 * must run as a pair and in that order. The arrays are matched by index: entry k of the marks,
 * markers and saved places belongs to CHAR[k].
 */
#include "game/outdoor/freeze_tag_ground.h"

#include "engine/anim/animation.h"
#include "engine/physics/capsule_collider.h"
#include "game/core/praise.h"
#include "game/outdoor/running_char.h"
#include "game/props/collider_script.h"

namespace game {

int FreezeTagGround::ABCD() {
    // Steps first and reads afterwards, so a fresh cursor of 0 gives entry 1. The 6 is the last
    // index of the array and has to change with its length.
    a = a == 6 ? 0 : a + 1;
    return array[static_cast<std::size_t>(a)];
}

void FreezeTagGround::set_up_freeze_tag(engine::World& world, glm::vec3 centre) {
    if (engine::GameObject* canvas = world.find("Canvas"); canvas && canvas->child_count() > 2)
        canvas->child(2)->set_active(true);
    if (engine::GameObject* wanderer = CHAR[2].get()) {
        if (auto* capsule = wanderer->get_component<engine::CapsuleCollider>()) capsule->set_enabled(false);
        if (auto* walker = wanderer->get_component<ColliderScript>()) walker->set_enabled(false);
    }
    for (std::size_t k = 0; k < CHAR.size(); ++k) {
        engine::GameObject* c = CHAR[k].get();
        if (!c) continue;
        engine::Transform& t = c->transform();
        // Saved before the move to the mark below; otherwise the mark would be restored as the old
        // place.
        CHARPOS[k] = t.position();
        char_rotation_[k] = t.rotation();
        if (engine::GameObject* mark = CHAR_POS[k].get()) t.set_position(mark->transform().position());
        // The centre is taken at the playmate's own height, so it turns without tilting up or
        // down.
        const glm::vec3 facing{centre.x, t.position().y, centre.z};
        // A playmate standing on the centre has no direction to look in and keeps its rotation.
        if (glm::distance(facing, t.position()) > 1e-3f) t.look_at(facing);
        if (auto* animation = c->get_component<engine::Animation>()) animation->play(runningCHAR::kIdle);
    }
    // CHAR[0] gets a fixed local rotation instead of facing the centre. This has to follow the
    // loop, whose look_at would overwrite it.
    if (engine::GameObject* first = CHAR[0].get())
        first->transform().set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void FreezeTagGround::let_playmates_run() {
    if (engine::GameObject* first = CHAR[0].get()) instruct(first->world(), "Run to your friends and tap Freeze!");
    for (std::size_t k = 0; k < CHAR.size(); ++k) {
        if (engine::GameObject* c = CHAR[k].get())
            if (auto* running = c->get_component<runningCHAR>()) running->set_enabled(true);
        if (engine::GameObject* marker = ARROW[k].get()) marker->set_active(true);
    }
}

// Deactivating and reactivating the playmates ends what they were doing (paths, clips, sequences).
void FreezeTagGround::put_green_area_back() {
    // An empty ref and an object already destroyed both come out as null, so the steps below skip
    // them.
    auto live = [](const engine::Ref<engine::GameObject>& o) { return o && !o->destroyed() ? o.get() : nullptr; };
    if (engine::GameObject* wanderer = live(CHAR[2]))
        if (auto* walker = wanderer->get_component<ColliderScript>()) {
            walker->set_enabled(true);
            if (auto* capsule = wanderer->get_component<engine::CapsuleCollider>()) capsule->set_enabled(true);
        }
    for (auto& c : CHAR)
        if (engine::GameObject* o = live(c)) o->set_active(false);
    for (std::size_t k = 0; k < CHAR.size(); ++k) {
        engine::GameObject* o = live(CHAR[k]);
        if (!o) continue;
        o->set_active(true);
        // Placed after the restart above, so a path from the game cannot carry the playmate off
        // again. CHARPOS begins as zeros, so without a set-up first the playmates would land on
        // the origin.
        o->transform().set_position(CHARPOS[k]);
        o->transform().set_rotation(char_rotation_[k]);
        if (auto* running = o->get_component<runningCHAR>()) running->thaw();
        if (engine::GameObject* marker = live(ARROW[k])) marker->set_active(false);
    }
}

}  // namespace game
