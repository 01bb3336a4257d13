#pragma once
// A destination's trigger. It reacts only to colliders tagged "Player", by its own tag: the classes,
// the canteen and the library hand over to the classroom; the auditorium ("GameObject_6") and the
// outdoor spot ("Door") keep the child busy for 20 seconds of game time; the bus ("BusPosition")
// ends the errand at once.
//
// The green area ("GameObject_3") is freeze tag's: its fields and steps are FreezeTagGround's
// (game/outdoor/freeze_tag_ground.h). Enabled (its errand starts), it sets freeze tag up; the child
// walking in hides the guidance arrow, the trigger and its marker and lets the playmates run;
// disabled (the errand ended), it puts the green area back.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/contact_listener.h"
#include "game/outdoor/freeze_tag_ground.h"

namespace game {

class MainGameMaganer;

class POS_collider : public engine::Component, public engine::ContactListener, public FreezeTagGround {
public:
    engine::Ref<MainGameMaganer> MAinScript;
    engine::Ref<engine::GameObject> CLOCK;  // shown during the 20-second stays

    void on_enable() override;
    void on_disable() override;
    void on_trigger_enter(engine::Collider& other) override;

    // The 20-second stay: `a` 1 the auditorium (hides the character), 0 outdoors (hides the arrow).
    engine::Sequence W8(engine::Ref<engine::GameObject> mygameobject, int a);

private:
    void disable_trigger();
    bool green_area() const;
    void start_freeze_tag(engine::Collider& other);
};

}  // namespace game
