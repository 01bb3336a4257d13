#pragma once
// A destination's trigger. It reacts only to colliders tagged "Player", by its own tag: the classes,
// the canteen and the library hand over to the classroom; the auditorium ("GameObject_6") and the
// outdoor spot ("Door") keep the child busy for 20 seconds of game time; the bus ("BusPosition")
// ends the errand at once.
//
// The green area ("GameObject_3") is freeze tag's. Enabled (its errand starts), it shows the
// freeze-tag overlay, stops CHAR[2] wandering and stands the playmates on their marks facing the
// trigger; the child walking in hides the guidance arrow, the trigger and its marker and switches
// the playmates' runningCHAR and markers on; disabled (the errand ended), it puts the playmates back
// where they stood, thawed, and lets CHAR[2] wander again.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/contact_listener.h"

namespace game {

class MainGameMaganer;

class POS_collider : public engine::Component, public engine::ContactListener {
public:
    engine::Ref<MainGameMaganer> MAinScript;
    engine::Ref<engine::GameObject> CLOCK;  // shown during the 20-second stays

    // The green area's scene content.
    std::array<engine::Ref<engine::GameObject>, 3> CHAR_POS;  // the playmates' marks
    std::array<engine::Ref<engine::GameObject>, 3> CHAR;      // the playmates; CHAR[2] also wanders
    std::array<int, 7> array{0, 1, 2, 3, 4, 5, 6};            // the run-to cursor's values
    int a = 0;                                                // the run-to cursor, shared by the playmates
    std::array<engine::Ref<engine::GameObject>, 3> ARROW;     // the markers over the playmates
    std::array<glm::vec3, 3> CHARPOS{};                       // where the playmates stood before the game

    void on_enable() override;
    void on_disable() override;
    void on_trigger_enter(engine::Collider& other) override;

    // The next run-to spot's index: 1, 2, ..., 6, 0, 1, ... from a fresh component.
    int ABCD();

    // The 20-second stay: `a` 1 the auditorium (hides the character), 0 outdoors (hides the arrow).
    engine::Sequence W8(engine::Ref<engine::GameObject> mygameobject, int a);

private:
    void disable_trigger();
    bool green_area() const;
    void set_up_freeze_tag();
    void start_freeze_tag(engine::Collider& other);
    void put_green_area_back();

    // Their facing too, so CHAR[2] walks its rounds again as it did.
    std::array<glm::quat, 3> char_rotation_{};
};

}  // namespace game
