/*
 * Contacts between colliders are judged by what listeners on both sides hear while objects move,
 * switch off, change kind or are destroyed. Each test changes something, steps the world by at
 * least one frame and then compares the Recorder logs, joined with "|", with the expected text.
 * Logs keep growing over a test unless it clears them, so an expected text holds the whole history
 * and shows missing, doubled and unbalanced events alike.
 */
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;

// A trigger box "zone" at the origin and a solid box "mover" placed at a sequence of x positions,
// one frame each.
struct ZoneScene {
    // The order of these members matters: they are initialised from top to bottom, so the world
    // comes before its objects and the objects before the components added to them.
    test::TestWorld w;
    engine::GameObject* zone = object_at(w, "zone", {0, 0, 0});
    engine::GameObject* mover = object_at(w, "mover", {5, 0, 0});
    engine::BoxCollider* zone_box = box(zone, glm::vec3(1.0f), true);
    engine::BoxCollider* mover_box = box(mover);
    Recorder* zone_ears = zone->add_component<Recorder>();
    Recorder* mover_ears = mover->add_component<Recorder>();

    void visit(std::initializer_list<float> xs) {
        // Each step is a jump of the transform followed by one frame. Calls add up: a second visit
        // carries on from the contacts and logs that the first one left.
        for (float x : xs) {
            mover->transform().set_position({x, 0, 0});
            w.frame();
        }
    }
};

TEST(TriggerContacts, OneEnterPerOverlapAndAnExitWhenItEnds) {
    struct Case {
        const char* name;
        std::initializer_list<float> xs;
        const char* zone_hears;
        const char* mover_hears;
    };
    // Two unit boxes overlap while their centres are less than 0.5 + 0.5 = 1 apart. So 0.9 is
    // inside and 1.01 outside, and four frames inside still give a single enter. The mover's
    // starting place at 5 gets no frame of its own.
    const Case cases[] = {
        {"moving in", {3.0f, 0.5f}, "enter mover", "enter zone"},
        {"staying", {0.9f, 0.5f, 0.0f, -0.5f}, "enter mover", "enter zone"},
        {"moving out", {0.5f, 3.0f, 4.0f}, "enter mover|exit mover", "enter zone|exit zone"},
        {"re-entering", {0.5f, 3.0f, 0.2f}, "enter mover|exit mover|enter mover", "enter zone|exit zone|enter zone"},
        {"passing by", {1.01f, 2.0f}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.visit(c.xs);
        EXPECT_EQ(s.zone_ears->joined(), c.zone_hears);
        EXPECT_EQ(s.mover_ears->joined(), c.mover_hears);
    }
}

TEST(TriggerContacts, LeavingBySwitchingOffGivesOneExitToTheSideStillListening) {
    struct Case {
        const char* name;
        std::function<void(ZoneScene&)> leave;
        const char* mover_hears;  // the zone's own listener hears only if its object is still live
        const char* zone_hears;
    };
    const Case cases[] = {
        {"zone collider disabled", [](ZoneScene& s) { s.zone_box->set_enabled(false); }, "enter zone|exit zone",
         "enter mover|exit mover"},
        {"zone object deactivated", [](ZoneScene& s) { s.zone->set_active(false); }, "enter zone|exit zone",
         "enter mover"},
        {"zone object destroyed", [](ZoneScene& s) { s.w->destroy(s.zone); }, "enter zone|exit zone", "enter mover"},
        {"zone collider destroyed", [](ZoneScene& s) { s.w->destroy(s.zone_box); }, "enter zone|exit zone",
         "enter mover|exit mover"},
        {"parent of the zone deactivated",
         [](ZoneScene& s) {
             // The zone is never switched off itself here; it goes out of play only through its
             // new parent.
             auto* parent = s.w->create("parent");
             s.zone->set_parent(parent);
             parent->set_active(false);
         },
         "enter zone|exit zone", "enter mover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.visit({0.0f});
        // Fetched before leave runs: destroying the zone takes its Recorder along, so from then on
        // the log is read through this copy and not through zone_ears.
        const auto zone_log = s.zone_ears->log;
        c.leave(s);
        s.w.frames(3);
        EXPECT_EQ(s.mover_ears->joined(), c.mover_hears);
        EXPECT_EQ(joined(*zone_log), c.zone_hears);
        // A pair that was never dropped could go unnoticed in the logs, so the world's own count
        // is checked too.
        EXPECT_EQ(s.w->service<engine::PhysicsWorld>().pair_count(), 0u);
    }
}

TEST(TriggerContacts, ReenablingWhileStillOverlappingEntersAgain) {
    ZoneScene s;
    s.visit({0.0f});
    s.zone_box->set_enabled(false);
    s.w.frame();
    s.zone_box->set_enabled(true);
    // The second frame would show a doubled enter.
    s.w.frames(2);
    EXPECT_EQ(s.mover_ears->joined(), "enter zone|exit zone|enter zone");
}

TEST(TriggerContacts, SolidsTouchingCollideAndTriggersNeverCollide) {
    ZoneScene s;
    s.zone_box->is_trigger = false;
    s.visit({0.5f});
    EXPECT_EQ(s.zone_ears->joined(), "hit mover");
    ASSERT_EQ(s.mover_ears->collisions.size(), 1u);
    // Each side's normal points from the other side towards itself.
    EXPECT_GT(s.mover_ears->collisions[0].normal.x, 0.9f);
    // The mover stands at x 0.5 and the zone at 0, so the mover's normal points to +x and the
    // zone's to -x.
    EXPECT_LT(s.zone_ears->collisions[0].normal.x, -0.9f);
    EXPECT_EQ(s.mover_ears->collisions[0].tag(), "Untagged");

    // Turning one side into a trigger mid-overlap swaps the kind of contact.
    s.zone_box->is_trigger = true;
    // The frame at 0.5 moves nothing, yet it must close the collision and open the trigger
    // contact; the frame at 3 then ends that one.
    s.visit({0.5f, 3.0f});
    EXPECT_EQ(s.mover_ears->joined(), "hit zone|unhit zone|enter zone|exit zone");
}

TEST(TriggerContacts, CollidersOnOneObjectNeverPairAndCapsulesMeetBoxes) {
    test::TestWorld w;
    auto* player = object_at(w, "player", {0, 1, 0});
    auto* cap = player->add_component<engine::CapsuleCollider>();
    box(player, glm::vec3(1.0f), true);
    auto* ears = player->add_component<Recorder>();
    // The door is 0.2 thick, so its near face is at z 0.45 - 0.1 = 0.35. The player's box reaches
    // 0.5 and overlaps it, while a capsule of radius 0.3 stays clear.
    auto* door = object_at(w, "door", {0.0f, 1.0f, 0.45f});
    box(door, {2.0f, 2.0f, 0.2f}, true);
    door->set_tag("Door");
    w.frame();
    EXPECT_EQ(ears->joined(), "enter door|enter door");  // each of the player's two colliders
    ears->log->clear();
    cap->radius = 0.3f;  // the capsule now ends 0.2 short of the door; the box still overlaps it
    w.frame();
    EXPECT_EQ(ears->joined(), "exit door");
}

// A zone that switches its own collider off on the first entry, like a one-shot destination.
struct OneShot : engine::Component, engine::ContactListener {
    int entries = 0;
    void on_trigger_enter(engine::Collider&) override {
        ++entries;
        // This switches the collider off from inside the callback, while the second walker
        // overlaps the same zone in the same frame.
        game_object().get_component<engine::BoxCollider>()->set_enabled(false);
    }
};

TEST(TriggerContacts, ACollidersDisabledDuringItsEnterLeavesEveryoneBalanced) {
    // Both orders of creation are run, so the outcome must not hang on which collider the world
    // got to know first.
    for (bool zone_first : {true, false}) {
        SCOPED_TRACE(zone_first ? "zone created first" : "walkers created first");
        test::TestWorld w;
        std::vector<Recorder*> walkers;
        auto make_walkers = [&] {
            // Each walker is 0.5 wide, so the one at 0.6 spans 0.35 to 0.85 and reaches into the
            // zone, which ends at 0.5.
            for (float x : {-0.6f, 0.6f}) {  // both in the zone, apart from each other
                auto* o = object_at(w, x < 0 ? "a" : "b", {x, 0, 0});
                box(o, glm::vec3(0.5f));
                walkers.push_back(o->add_component<Recorder>());
            }
        };
        if (!zone_first) make_walkers();
        auto* zone = object_at(w, "zone", {0, 0, 0});
        box(zone, glm::vec3(1.0f), true);
        auto* one_shot = zone->add_component<OneShot>();
        if (zone_first) make_walkers();
        w.frames(3);
        EXPECT_EQ(one_shot->entries, 1);
        for (Recorder* r : walkers) {
            const std::string heard = r->joined();
            // A walker may hear nothing or a full enter and exit, depending on whose contact came
            // first. An enter without its exit would be wrong.
            EXPECT_TRUE(heard.empty() || heard == "enter zone|exit zone") << heard;
        }
    }
}

TEST(TriggerContacts2D, EnterAndExitBetween2DColliders) {
    test::TestWorld w;
    auto* piece = object_at(w, "piece", {0, 0, 0});
    auto* piece_box = piece->add_component<engine::BoxCollider2D>();
    piece_box->is_trigger = true;
    piece_box->size = {2.0f, 1.0f};
    auto* ears = piece->add_component<Recorder>();
    auto* slot = object_at(w, "slot", {5, 0, 3});  // z does not matter in 2D
    auto* circle = slot->add_component<engine::CircleCollider2D>();
    circle->radius = 0.5f;
    auto* solid = object_at(w, "solid", {0, 0, 0});
    solid->add_component<engine::BoxCollider2D>();
    auto* solid_ears = solid->add_component<Recorder>();
    piece_box->is_trigger = false;  // two solids in 2D: nothing
    w.frame();
    EXPECT_EQ(solid_ears->joined(), "");
    piece_box->is_trigger = true;

    // The piece is 1 wide on each side and the circle has radius 0.5, so they overlap below x 1.5:
    // outside at 1.6, in at 1.4, still in at 1.2, out at 3.
    for (float x : {1.6f, 1.4f, 1.2f, 3.0f}) {
        slot->transform().set_position({x, 0, 3});
        w.frame();
    }
    // The solid has been overlapping all along, so it is entered when the piece turns back into a
    // trigger, and it gets no exit because it never leaves.
    EXPECT_EQ(ears->joined(), "enter2d solid|enter2d slot|exit2d slot");
    ears->log->clear();
    slot->transform().set_position({0, 0, 0});
    w.frame();
    // The slot is destroyed while inside, and the piece must still hear an exit that carries its
    // name.
    w->destroy(slot);
    w.frame();
    EXPECT_EQ(ears->joined(), "enter2d slot|exit2d slot");
}

}  // namespace
