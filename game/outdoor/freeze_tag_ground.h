#pragma once
// Freeze tag's part of the green area's trigger. The green area's destination carries the school's
// POS_collider (game/school/pos_collider.h), which derives from this and so keeps the design's
// fields; its green-area reactions (tag "GameObject_3") call the three steps below.
//
//   set_up_freeze_tag    the errand starts (the trigger is enabled): shows the freeze-tag overlay,
//                        stops CHAR[2] wandering and stands the playmates on their marks facing
//                        the green's centre;
//   let_playmates_run    the child walks in: the voice says what to do, the playmates' runningCHAR
//                        and markers go on;
//   put_green_area_back  the errand ended (the trigger is disabled): the playmates stand where they
//                        were, thawed, and CHAR[2] wanders again.
//
// The playmates reach the shared run-to cursor, ABCD(), on the parent of their spot group.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

class FreezeTagGround {
public:
    virtual ~FreezeTagGround() = default;

    std::array<engine::Ref<engine::GameObject>, 3> CHAR_POS;  // the playmates' marks
    std::array<engine::Ref<engine::GameObject>, 3> CHAR;      // the playmates; CHAR[2] also wanders
    std::array<int, 7> array{0, 1, 2, 3, 4, 5, 6};            // the run-to cursor's values
    int a = 0;                                                // the run-to cursor, shared by the playmates
    std::array<engine::Ref<engine::GameObject>, 3> ARROW;     // the markers over the playmates
    std::array<glm::vec3, 3> CHARPOS{};                       // where the playmates stood before the game

    // The next run-to spot's index: 1, 2, ..., 6, 0, 1, ... from a fresh component.
    int ABCD();

protected:
    // `centre` is the green's, which the playmates turn to face.
    void set_up_freeze_tag(engine::World& world, glm::vec3 centre);
    void let_playmates_run();
    void put_green_area_back();

private:
    // Their facing too, so CHAR[2] walks its rounds again as it did.
    std::array<glm::quat, 3> char_rotation_{};
};

}  // namespace game
