/*
 * Loads the complete school scene into a test world and checks how it is put together, first as it
 * stands right after loading, then over some frames or seconds of play. Each test starts with
 * load(), which writes three preferences, builds the scene and finds the controller the rest of
 * the test reads. The static tests compare references, tags, active flags and component settings.
 * The others advance the world and watch the opening camera, the guidance arrow and the events in
 * the Transcript, ending with a character steered over the navigation mesh to its first
 * destination.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/character/follow_camera.h"
#include "engine/character/joystick.h"
#include "engine/character/third_person_controller.h"
#include "engine/character/third_person_input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/arrow.h"
#include "game/core/global_game_object.h"
#include "game/core/sound_manager.h"
#include "game/core/transcript.h"
#include "game/school/main_game_maganer.h"
#include "game/school/pos_collider.h"
#include "game/school/school_scene_cameras.h"
#include "game/school/school_scene_layout.h"
#include "game/start/scene_list.h"
#include "game/text/typewriter_text.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// GoogleTest makes a new fixture for each test, so every test has its own world and preferences.
// The controller pointer is borrowed from that world and stays null until load() has run.
struct SchoolScene : ::testing::Test {
    test::TestWorld w;
    game::MainGameMaganer* m = nullptr;

    // The preferences and the Transcript are put in place before the scene is loaded, so that
    // whatever the scene reads or records from its first moment already finds them. With from_next
    // 0 the tests see the opening, with 1 they go straight to the first errand.
    void load(int level, int from_next, int player) {
        auto& prefs = w->service<engine::PreferencesStore>();
        prefs.set_int("selected_level", level);
        prefs.set_int("FromNext", from_next);
        prefs.set_int("SelectedPlayer", player);
        w->service<game::Transcript>();
        w.load_scene("School", game::build_school_scene);
        m = game::MainGameMaganer::find(w.world());
        ASSERT_NE(m, nullptr);
    }
    // The task number is the index into the controller's list. A number outside the list throws
    // from at() instead of reading past the end, and an empty entry comes back as null.
    GameObject* destination(int t) const { return m->POS_towdMove.at(static_cast<std::size_t>(t)).get(); }
};

TEST_F(SchoolScene, ControllerIsWiredToTheSceneContent) {
    load(1, 0, 2);
    EXPECT_NE(game::GlobalGameObject::instance.get(), nullptr);
    EXPECT_NE(game::SoundManager::find(w.world()), nullptr);

    // At least four are needed because index 2 is read below. The equal sizes checked next let one
    // index serve both lists, pairing each walking character with its seated double.
    ASSERT_GE(m->characters.size(), 4u);
    ASSERT_EQ(m->characters.size(), m->sittingCharacters.size());
    for (std::size_t i = 0; i < m->characters.size(); ++i) {
        GameObject* c = m->characters[i].get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->tag(), "Player");
        EXPECT_NE(c->get_component<engine::ThirdPersonInput>(), nullptr);
        EXPECT_NE(c->get_component<engine::ThirdPersonController>(), nullptr);
        // The arrow is found by position, not by name, so a child added to the character after it
        // would break this lookup and the same one in the errand test.
        GameObject* last = c->child(c->child_count() - 1);
        auto* arrow = last->get_component<game::Arrow>();
        ASSERT_NE(arrow, nullptr) << c->name() << ": the guidance arrow is the last child";
        EXPECT_NE(last->get_component<engine::NavMeshAgent>(), nullptr);
        ASSERT_NE(arrow->pos.get(), nullptr);
        EXPECT_EQ(arrow->pos->parent(), c) << "the arrow's anchor rides on the character";
        EXPECT_NE(m->sittingCharacters[i].get(), nullptr);
        EXPECT_FALSE(m->sittingCharacters[i]->active_self());
    }
    // load() was given player 2, so the controller must have picked the third entry of the list.
    EXPECT_EQ(m->Player.get(), m->characters[2].get());
    EXPECT_FALSE(m->Player->active_self()) << "hidden during the opening";

    // Entries are addressed by index: 0 has to carry the typewriter text and 4 the joystick. The
    // size is asserted first so that those reads stay within the list.
    ASSERT_GE(m->Object_3dOFF.size(), 5u);
    for (const auto& o : m->Object_3dOFF) {
        ASSERT_NE(o.get(), nullptr);
        EXPECT_FALSE(o->active_self()) << o->name() << " is shown only at the hand-over";
    }
    auto* typewriter = m->Object_3dOFF[0]->get_component<game::TypewriterText>();
    ASSERT_NE(typewriter, nullptr);
    EXPECT_NE(typewriter->TypewriterDisplayText.get(), nullptr);
    EXPECT_NE(m->Object_3dOFF[4]->get_component<engine::Joystick>(), nullptr);
    // Comparing the pointers proves that the character reads the very joystick shown on screen,
    // not merely that some joystick was assigned.
    EXPECT_EQ(m->characters[0]->get_component<engine::ThirdPersonInput>()->joystick.get(),
              m->Object_3dOFF[4]->get_component<engine::Joystick>());

    ASSERT_NE(m->_MainCanves.get(), nullptr);
    EXPECT_EQ(m->_MainCanves->name(), "Canvas") << "freeze tag finds its overlay under \"Canvas\"";
    // The overlay is reached as the third child, so the order of the canvas's children matters: a
    // panel inserted before it would shift the index even though the names stayed the same.
    ASSERT_GT(m->_MainCanves->child_count(), 2);
    EXPECT_EQ(m->_MainCanves->child(2)->name(), "FreezeOverlay");
    EXPECT_FALSE(m->_MainCanves->child(2)->active_self());
    // Addresses are listed so that the loop looks at the controller's own members without copying
    // them. The braces form an initializer list, which needs all its entries to have one type.
    for (const auto* o : {&m->PanelPause, &m->Level_Complete, &m->nextloading, &m->pauseBTN, &m->tutorialButton,
                          &m->food}) {
        ASSERT_NE(o->get(), nullptr);
        EXPECT_FALSE((*o)->active_self()) << (*o)->name();
    }
    ASSERT_NE(m->cross.get(), nullptr);
    EXPECT_FALSE(m->cross->game_object().active_self());
    ASSERT_NE(m->POSPANEL.get(), nullptr);
    // Checked through the whole hierarchy, since a panel placed under this parent would stay
    // unseen if an ancestor were inactive. The lesson's panel is expected under it in the last
    // test.
    EXPECT_TRUE(m->POSPANEL->active_in_hierarchy());
    ASSERT_NE(m->cutSceneCamera2.get(), nullptr);

    for (int lesson = 0; lesson < 3; ++lesson) EXPECT_NE(m->class_lesson_MINIgames.lesson(lesson), nullptr) << lesson;

    ASSERT_NE(m->CUTSCENE_OBJ.get(), nullptr);
    auto* song = m->CUTSCENE_OBJ->get_component<engine::AudioSource>();
    ASSERT_NE(song, nullptr);
    EXPECT_NE(song->clip(), nullptr);
    EXPECT_FALSE(song->enabled()) << "the opening enables it after the fly-over";
}

TEST_F(SchoolScene, CamerasCarryRealMovesAndTheOpeningFliesOver) {
    load(1, 0, 0);
    GameObject* follow = m->_CAMERA[0].get();
    GameObject* classroom = m->_CAMERA[1].get();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(classroom, nullptr);
    EXPECT_EQ(follow->tag(), "MainCamera");
    EXPECT_NE(follow->get_component<engine::FollowCamera>(), nullptr);
    EXPECT_FALSE(follow->active_self());
    // The follow camera carries the "MainCamera" tag but is inactive, so the main camera has to
    // resolve to the classroom one while the opening runs.
    EXPECT_EQ(engine::Camera::main(w.world()), classroom->get_component<engine::Camera>())
        << "the opening is seen through the classroom camera";

    auto* animation = classroom->get_component<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    for (const char* name : game::school_scene::kClassroomClips) {
        const engine::AnimationClip* clip = animation->clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->length(), 2.0f) << name;
        EXPECT_LE(clip->length(), 5.5f) << name;
        // Only position tracks with an empty path count, because those drive the animated object
        // itself and not a child. The first and last keys must lie more than 2 units apart, so a
        // clip that ended where it began would fail even if it travelled in between.
        bool moves = false;
        for (const auto& track : clip->tracks())
            if (track.property == engine::TrackProperty::Position && track.path.empty() && track.vec_keys.size() >= 2)
                moves = glm::distance(track.vec_keys.front().value, track.vec_keys.back().value) > 2.0f;
        EXPECT_TRUE(moves) << name << " moves the camera itself";
    }
    EXPECT_NEAR(animation->clip("2dCamraCutSceneAnimation")->length(), 5.5f, 0.01f);

    const glm::vec3 before = classroom->transform().position();
    // Three seconds fall well inside the 5.5 second clip, so the camera must be far from its start
    // while the clip is still playing.
    w.seconds(3.0);
    EXPECT_GT(glm::distance(before, classroom->transform().position()), 5.0f);
    EXPECT_TRUE(animation->is_playing("2dCamraCutSceneAnimation"));
}

// One row per errand destination. A null tag means that the destination's tag is not checked.
struct DestinationCase {
    int task;
    const char* tag;
    bool seat;  // child 0 a marker, child 1 the seat
};

TEST_F(SchoolScene, EveryDestinationIsHiddenWithItsTagChildrenAndADisabledTrigger) {
    load(1, 0, 0);
    const DestinationCase cases[] = {{0, "GameObject_0", true}, {1, "GameObject_1", true}, {2, "GameObject_2", true},
                                     {3, "GameObject_3", false}, {4, nullptr, false},       {5, nullptr, false},
                                     {6, "GameObject_6", false}, {7, "Door", false},        {8, nullptr, false},
                                     {9, "LibraryTV", true},     {10, "BusPosition", false}};
    // The table runs from task 0 to task 10, so the list needs at least 11 entries.
    ASSERT_GE(m->POS_towdMove.size(), 11u);
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.task));
        GameObject* d = destination(c.task);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->active_self());
        // The guard keeps the tag from being compared with a null pointer.
        if (c.tag) {
            EXPECT_EQ(d->tag(), c.tag);
        }
        EXPECT_NE(d->get_component<game::POS_collider>(), nullptr);
        auto* trigger = d->get_component<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->is_trigger);
        // Hiding the object and disabling its trigger are separate states. Both must be off here,
        // and both are expected to be on once the destination is the current errand.
        EXPECT_FALSE(trigger->enabled());
        if (c.seat) {
            ASSERT_GE(d->child_count(), 2);
            EXPECT_EQ(d->child(0)->name(), "Marker");
            EXPECT_EQ(d->child(1)->name(), "Seat");
        }
    }
    // Tasks 2 and 6 keep an extra hidden child at a fixed index: 2 for the meal, after the marker
    // and the seat, and 1 for the show, since task 6 has no seat.
    ASSERT_GE(destination(2)->child_count(), 3);
    EXPECT_FALSE(destination(2)->child(2)->active_self()) << "the meal is laid out on arrival";
    ASSERT_GE(destination(6)->child_count(), 2);
    EXPECT_FALSE(destination(6)->child(1)->active_self()) << "the show starts on arrival";
    for (int t : {6, 7}) {
        GameObject* clock = destination(t)->get_component<game::POS_collider>()->CLOCK.get();
        ASSERT_NE(clock, nullptr) << t;
        EXPECT_FALSE(clock->active_self());
        auto* animation = clock->get_component<engine::Animation>();
        ASSERT_NE(animation, nullptr);
        ASSERT_TRUE(animation->has_clip("Clock_20Animation"));
        EXPECT_FLOAT_EQ(animation->clip("Clock_20Animation")->length(), 20.0f);
    }
}

TEST_F(SchoolScene, PathsLeadFromTheSpawnAndFromEveryRoomToEveryDestination) {
    load(1, 0, 0);
    auto& mesh = w->service<engine::NavMesh>();
    ASSERT_TRUE(mesh.is_built());
    // The spawn and five destinations give 6 starts, and with 11 goals each that makes 66 paths.
    // Some pairs start and end at the same destination and must be complete too.
    std::vector<glm::vec3> starts{game::school_layout::spawn};
    for (int t : {0, 1, 2, 6, 9}) starts.push_back(destination(t)->transform().position());
    for (std::size_t s = 0; s < starts.size(); ++s)
        for (int t = 0; t < 11; ++t) {
            const glm::vec3 goal = destination(t)->transform().position();
            const engine::NavPath path = mesh.calculate_path(starts[s], goal);
            EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << "from start " << s << " to task " << t;
            // Without corners there is no end point to measure. A failed status has already been
            // recorded above, so the loop can go on to the next pair.
            if (path.corners.empty()) continue;
            const glm::vec3 end = path.corners.back();
            // The distance is taken on the level plane, so a difference in height between the
            // destination and the mesh does not count.
            EXPECT_LT(glm::length(glm::vec2(end.x - goal.x, end.z - goal.z)), 0.5f) << "from start " << s << " to " << t;
        }
}

TEST_F(SchoolScene, WithFromNextTheFirstErrandIsAnnouncedAndGuided) {
    load(1, 1, 1);
    // A few frames let the controller start the day. With FromNext at 1 the opening is skipped, so
    // the follow camera, the interface and the first destination must already be on.
    w.frames(3);
    auto* transcript = game::Transcript::of(w.world());
    ASSERT_NE(transcript, nullptr);
    const auto errands = transcript->all("errand");
    ASSERT_EQ(errands.size(), 1u);
    EXPECT_EQ(errands[0]->number("task"), 0);

    GameObject* player = m->characters[1].get();
    EXPECT_EQ(m->Player.get(), player);
    EXPECT_TRUE(player->active_self());
    EXPECT_FALSE(m->CUTSCENE_OBJ->active_self());
    EXPECT_EQ(engine::Camera::main(w.world()), m->_CAMERA[0]->get_component<engine::Camera>());
    EXPECT_EQ(m->_CAMERA[0]->get_component<engine::FollowCamera>()->target.get(), player);
    for (const auto& o : m->Object_3dOFF) EXPECT_TRUE(o->active_self()) << o->name();
    EXPECT_TRUE(m->pauseBTN->active_self());

    GameObject* classA = destination(0);
    EXPECT_TRUE(classA->active_self());
    EXPECT_TRUE(classA->get_component<engine::BoxCollider>()->enabled());
    GameObject* arrow_object = player->child(player->child_count() - 1);
    EXPECT_EQ(arrow_object->get_component<game::Arrow>()->Target.get(), classA);
    // The arrow gets ten frames to plan its path and turn before its heading is measured.
    w.frames(10);
    const glm::vec3 to_next = arrow_object->get_component<engine::NavMeshAgent>()->steering_target() -
                              arrow_object->transform().position();
    // Both directions are flattened to x and z and normalised, so the dot product is the cosine of
    // the angle between them. More than 0.95 means within about 18 degrees.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(to_next.x, to_next.z)),
                       glm::normalize(glm::vec2(arrow_object->transform().forward().x,
                                                arrow_object->transform().forward().z))),
              0.95f)
        << "the arrow points along its path";
    const auto* bar_text = m->Object_3dOFF[0]->get_component<game::TypewriterText>();
    EXPECT_EQ(bar_text->TutorialString, "Goto The Class A And Take Class");
}

// Walks the character along the navigation path the way a child would push the stick, so the
// walls, the doors and the trigger have to agree with the mesh.
TEST_F(SchoolScene, TheCharacterWalksIntoClassAAndGetsItsLesson) {
    load(1, 1, 0);
    w.frames(2);
    GameObject* player = m->Player.get();
    auto* input = player->get_component<engine::ThirdPersonInput>();
    auto* controller = player->get_component<engine::ThirdPersonController>();
    // Reading of devices is switched off so that the stick values set in the loop below are what
    // steers the child.
    input->read_devices = false;
    auto& mesh = w->service<engine::NavMesh>();
    const glm::vec3 goal = destination(0)->transform().position();
    auto* transcript = game::Transcript::of(w.world());

    std::vector<glm::vec3> corners;
    // Starts at 1 because corner 0 is the point the path sets out from.
    std::size_t next = 1;
    long long frame = 0;
    // The predicate both steers and tests for arrival. The limit of 60 * 90 = 5400 frames is 90
    // seconds at 60 frames a second, after which the child counts as stuck.
    const bool arrived = w.until(
        [&] {
            if (transcript->count("arrive") > 0) return true;
            const glm::vec3 at = player->transform().position();
            // A new path is planned on the first call and then on every 30th, so the corners are
            // filled before they are used and any drift off the old path is corrected. The corner
            // index must be reset along with it.
            if (frame++ % 30 == 0) {
                corners = mesh.find_path(at, goal);
                next = 1;
            }
            // Corners closer than 0.3 count as reached. The loop can pass several at once where
            // they lie close together.
            while (next < corners.size() && glm::length(glm::vec2(corners[next].x - at.x, corners[next].z - at.z)) < 0.3f)
                ++next;
            // With no corner left the last stick value stays in force, which carries the child on
            // into the trigger until it arrives or a new path is planned.
            if (next >= corners.size()) return false;
            glm::vec3 d = corners[next] - at;
            d.y = 0.0f;
            d = glm::normalize(d);
            // The stick is relative to the controller's forward direction, so the world direction
            // is split into its right and forward parts. With forward (0, 0, 1) the right vector
            // is (1, 0, 0), and a corner straight towards +x gives the stick (1, 0).
            const glm::vec3 f = controller->forward_direction();
            const glm::vec3 r{f.z, 0.0f, -f.x};
            input->set_move({glm::dot(d, r), glm::dot(d, f)});
            return false;
        },
        60 * 90);
    ASSERT_TRUE(arrived) << "stuck at x " << player->transform().position().x << " z "
                         << player->transform().position().z;
    EXPECT_EQ(transcript->all("arrive")[0]->number("task"), 0);

    // Waits a quarter of a second longer than the 5.35 seconds the panel needs.
    w.seconds(5.6);
    ASSERT_NE(m->GO.get(), nullptr) << "the lesson's panel is up 5.35 s after arriving";
    EXPECT_EQ(m->GO->parent(), m->POSPANEL.get());
    EXPECT_EQ(engine::Camera::main(w.world()), m->_CAMERA[1]->get_component<engine::Camera>());
    const auto lessons = transcript->all("lesson");
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0]->number("lesson"), 0);
}

}  // namespace
