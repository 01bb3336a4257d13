/*
 * Gives each direct child the inverse of the object's local rotation, so a turn of 30 degrees puts
 * -30 on the children and the two cancel out.
 */
#include "game/minigames/lock/upright_children.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void UprightChildren::late_update() {
    const glm::quat turn = transform().local_rotation();
    const int count = game_object().child_count();
    if (turn == applied_ && count == children_) return;
    applied_ = turn;
    children_ = count;
    const glm::quat back = glm::conjugate(turn);
    for (int i = 0; i < count; ++i) game_object().child(i)->transform().set_local_rotation(back);
}

}  // namespace game
