/*
 * Turns trigger contacts into race progress or runner clips, chosen by the tag of the object this
 * sits on. A checkpoint looks up the hurdlesRUN two levels above and starts its sequences; a lane
 * mover needs no race and only plays clips on its first child.
 */
#include "game/outdoor/football_pos.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/expect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "game/activity/activity.h"
#include "game/outdoor/hurdles_run.h"

namespace game {

bool footballPOS::is_checkpoint() const {
    const engine::GameObject& o = game_object();
    return o.compare_tag("Cls_door_1") || o.compare_tag("Cls_door_2") || o.compare_tag("Cls_door_3") ||
           o.compare_tag("Cls_door_4");
}

hurdlesRUN* footballPOS::race() const {
    engine::GameObject* parent = game_object().parent();
    engine::GameObject* root = parent ? parent->parent() : nullptr;
    hurdlesRUN* r = root ? root->get_component<hurdlesRUN>() : nullptr;
    // Reports the misplaced object and still returns null, so the caller has to check.
    if (!r) engine::programmer_error("footballPOS '" + game_object().name() + "' is not a grandchild of the race root");
    return r;
}

void footballPOS::play_runner(const char* clip) {
    engine::GameObject& o = game_object();
    // A mover without a runner is left alone, as is a runner without an Animation.
    if (o.child_count() == 0) return;
    if (auto* animation = o.child(0)->get_component<engine::Animation>()) animation->play(clip);
}

void footballPOS::on_trigger_enter(engine::Collider& other) {
    if (other.tag() == "Player" && is_checkpoint()) {
        hurdlesRUN* r = race();
        // Leaves before the box is destroyed, so a checkpoint that finds no race is neither used
        // up nor counted.
        if (!r) return;
        // Counted once: the box goes, so a second crossing meets nothing.
        if (auto* box = game_object().get_component<engine::BoxCollider>()) world().destroy(box);
        // DONE and W8 belong to the race, but they are started as sequences of this checkpoint.
        start_sequence(r->DONE(0));
        if (game_object().compare_tag("Cls_door_1")) {
            start_sequence(r->W8());
            if (game_object().child_count() > 0) game_object().child(0)->set_active(false);
            engine::GameObject& crosser = other.game_object();
            if (crosser.child_count() > 0) crosser.child(crosser.child_count() - 1)->set_active(false);
            start_sequence(r->DONE(1));  // says what to do: the start gate's praise does not come first
        }
        Activity::record_move(world(), "hurdlesRUN", "checkpoint", true);
        return;
    }
    if (game_object().compare_tag("Untagged") && other.tag() == "W") play_runner("Jump");
}

void footballPOS::on_trigger_exit(engine::Collider& other) {
    if (game_object().compare_tag("Untagged") && other.tag() == "W") play_runner("Running");
}

}  // namespace game
