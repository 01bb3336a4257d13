// The walking child's gait and wave, and the models whose limbs they turn.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/character/third_person_controller.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/capsule_collider.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/child_gait.h"
#include "game/core/child_model.h"
#include "game/core/transcript.h"
#include "game/props/collider_script.h"
#include "game/school/school_scene_characters.h"
#include "game/start/scene_list.h"
#include "tests/game/school/school_fixture.h"

namespace {

using engine::GameObject;
namespace scene = game::school_scene;

// A flat yard with one of the school's walking children on it, steered through its input as the
// joystick would.
struct Yard {
    test::TestWorld w;
    GameObject* child = nullptr;
    engine::ThirdPersonController* controller = nullptr;
    engine::ThirdPersonInput* input = nullptr;
    game::ChildGait* gait = nullptr;

    // The ground comes first and the child is woken last, once its input no longer reads devices
    // and the gait has been switched off if it is not wanted.
    explicit Yard(bool with_gait = true) {
        GameObject* ground = w->create("Ground");
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        // One unit high and centred at -0.5, so the surface the child stands on is at y = 0.
        ground->add_component<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
        const scene::Characters characters = scene::build_characters(w.world(), {0.0f, 0.0f, 0.0f}, 0.0f, nullptr, nullptr);
        child = characters.walking[0].get();
        controller = child->get_component<engine::ThirdPersonController>();
        input = child->get_component<engine::ThirdPersonInput>();
        input->read_devices = false;
        gait = child->get_component<game::ChildGait>();
        // The gait component stays on the child but disabled, and the null pointer tells play()
        // further down that there is no gait to wave with.
        if (!with_gait) gait->set_enabled(false), gait = nullptr;
        child->set_active(true);
        w.seconds(0.5);  // settles on the ground, at rest
    }
    // The stick and the sprint flag stay as set until the next call, so one call drives any number
    // of frames.
    void walk(glm::vec2 stick, bool sprint = false) {
        input->set_move(stick);
        input->set_sprint(sprint);
    }
    // The path runs through the child's hierarchy with slashes between the names, starting below
    // the child itself.
    GameObject* part(const char* path) const { return child->find_child(path); }
    // How far a limb is turned forward (+) or back from hanging straight down, in degrees.
    float swing(const char* pivot) const {
        // Turns the straight-down vector by the pivot's rotation and measures where it points in
        // the y-z plane. A result of (0, -0.866, 0.5) gives atan2(0.5, 0.866), which is 30 degrees
        // forward.
        const glm::vec3 d = part(pivot)->transform().local_rotation() * glm::vec3(0.0f, -1.0f, 0.0f);
        return glm::degrees(std::atan2(d.z, -d.y));
    }
    // Measured relative to the child, so its own position does not enter. Zero is rest, below zero
    // is the dip of a step and above zero is the hop of a wave.
    float model_height() const { return part("Model")->transform().local_position().y; }
    // The right hand's height above the right shoulder, in metres.
    float right_hand_lift() const {
        return part("Model/ArmRight/Hand")->transform().position().y - part("Model/ArmRight")->transform().position().y;
    }
};

TEST(ChildGait, WalkingSwingsArmsAndLegsOppositeAndBobsThenStandingEasesBackToRest) {
    Yard y;
    ASSERT_NE(y.gait, nullptr) << "every walking child has a gait";
    for (const char* pivot : {"Model/ArmLeft", "Model/ArmRight", "Model/LegLeft", "Model/LegRight"})
        EXPECT_NEAR(y.swing(pivot), 0.0f, 0.5f) << pivot << " hangs still before the first step";

    y.walk({0.0f, 1.0f});
    float widest = 0.0f, lowest = 0.0f;
    // Two seconds of walking. The left leg is the reference: the other three limbs must be its
    // mirror or its scaled copy on every single frame, not just on average.
    for (int i = 0; i < 120; ++i) {
        y.w.frame();
        const float left = y.swing("Model/LegLeft");
        EXPECT_NEAR(y.swing("Model/LegRight"), -left, 0.01f) << "the legs swing opposite";
        EXPECT_NEAR(y.swing("Model/ArmLeft"), -left * y.gait->arm_share, 0.01f) << "an arm swings against its leg";
        EXPECT_NEAR(y.swing("Model/ArmRight"), left * y.gait->arm_share, 0.01f);
        widest = std::max(widest, std::abs(left));
        lowest = std::min(lowest, y.model_height());
        EXPECT_LE(y.model_height(), 1e-4f) << "the feet never leave the ground walking";
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(lowest, -0.03f) << "the body dips between footfalls";

    y.walk({0.0f, 0.0f});
    // A second is given for the swing to fade out, since the limbs ease back instead of snapping
    // to rest.
    y.w.seconds(1.0);
    for (const char* pivot : {"Model/ArmLeft", "Model/ArmRight", "Model/LegLeft", "Model/LegRight"})
        EXPECT_NEAR(y.swing(pivot), 0.0f, 0.5f) << pivot << " at rest again";
    EXPECT_NEAR(y.model_height(), 0.0f, 0.002f);
    // Standing, the chest still rises and falls a little.
    float narrow = 10.0f, wide = 0.0f;
    // The breathing is read from the sideways scale of the body. Its range over these frames must
    // be large enough to exist and small enough to stay subtle.
    for (int i = 0; i < 200; ++i) {
        y.w.frame();
        const float width = y.part("Model/Body")->transform().local_scale().x;
        narrow = std::min(narrow, width), wide = std::max(wide, width);
    }
    EXPECT_GT(wide - narrow, 0.01f);
    EXPECT_LT(wide - narrow, 0.05f);
}

// Runs half stick, full stick and sprint, each in a new yard so that no speed or phase carries
// over, and compares each case with the one before it. The cases must therefore stay in order from
// slow to fast.
TEST(ChildGait, TheFasterTheChildGoesTheQuickerAndWiderItsStride) {
    struct Case {
        const char* what;
        glm::vec2 stick;
        bool sprint;
    };
    std::vector<std::pair<int, float>> measured;  // footfalls in three seconds, widest swing
    for (const Case& c : {Case{"half stick", {0.0f, 0.5f}, false}, Case{"walk", {0.0f, 1.0f}, false},
                          Case{"sprint", {0.0f, 1.0f}, true}}) {
        SCOPED_TRACE(c.what);
        Yard y;
        y.walk(c.stick, c.sprint);
        // Leaves out the start, while the child is still getting up to speed.
        y.w.seconds(0.6);
        int footfalls = 0;
        float widest = 0.0f, last = y.swing("Model/LegLeft");
        for (int i = 0; i < 180; ++i) {
            y.w.frame();
            const float now = y.swing("Model/LegLeft");
            // A change of sign means that the leg has passed the vertical, which happens twice in
            // a full cycle, once for each footfall. The comparison yields 0 or 1, which is added
            // to the count.
            footfalls += (now > 0.0f) != (last > 0.0f);
            widest = std::max(widest, std::abs(now));
            last = now;
        }
        measured.emplace_back(footfalls, widest);
    }
    for (std::size_t i = 1; i < measured.size(); ++i) {
        // Integer arithmetic rounds the bound down: after 9 footfalls it is 9 * 3 / 2 = 13, so the
        // faster case needs at least 14.
        EXPECT_GT(measured[i].first, measured[i - 1].first * 3 / 2) << "case " << i << " steps quicker";
        EXPECT_GT(measured[i].second, measured[i - 1].second + 5.0f) << "case " << i << " swings wider";
    }
}

TEST(ChildGait, NeverMovesTheChildOrItsCollider) {
    // The same walk, sprint, jump and wave with and without the gait: the child goes exactly the same way.
    Yard with, without(false);
    // Plays one fixed script and stores two entries a frame, the position and then the velocity.
    // The four stretches add up to 210 frames and so 420 entries, with positions at the even
    // indices.
    auto play = [](Yard& y, std::vector<glm::vec3>& path) {
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                y.w.frame();
                path.push_back(y.child->transform().position());
                path.push_back(y.controller->velocity());
            }
        };
        y.walk({0.3f, 1.0f});
        step(60);
        // The wave is the one thing that differs between the two runs.
        if (y.gait) y.gait->wave();
        y.walk({-1.0f, 0.2f}, true);
        step(30);
        y.controller->jump();
        step(60);
        y.walk({0.0f, 0.0f});
        step(60);
    };
    std::vector<glm::vec3> a, b;
    play(with, a);
    play(without, b);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, with no tolerance, because both runs get the same input and a disabled
    // gait must make no difference at all. Dividing the index by two gives the frame, and the
    // remainder tells which of the two values differs.
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i / 2 << (i % 2 ? " velocity" : " position");
    // The last entry is a velocity, so the last position is the one before it. This shows that the
    // runs did not agree merely by standing still.
    EXPECT_GT(glm::length(a[a.size() - 2] - a.front()), 3.0f) << "the child did walk";
}

TEST(ChildGait, HoldsItsPoseWhileTheGameIsPaused) {
    Yard y;
    y.walk({0.0f, 1.0f});
    y.w.seconds(0.4);
    y.gait->wave();
    y.w.frames(10);
    // Paused in mid-step and mid-wave, so that the leg, the hand and the model all have a pose to
    // lose. The values are read after the scale is set.
    y.w->time().time_scale = 0.0f;
    const float leg = y.swing("Model/LegLeft"), lift = y.right_hand_lift(), height = y.model_height();
    // Longer than a whole wave, so a wave timed by the unpaused clock would be over by the end.
    y.w.seconds(2.0);
    EXPECT_EQ(y.swing("Model/LegLeft"), leg);
    EXPECT_EQ(y.right_hand_lift(), lift);
    EXPECT_EQ(y.model_height(), height);
    EXPECT_TRUE(y.gait->waving()) << "the wave waits for the game";
}

TEST(ChildGait, AWaveRaisesTheRightArmWithAHopForAboutOneAndAHalfSecondsAsTheLegsWalkOn) {
    Yard y;
    y.walk({0.0f, 1.0f});
    y.w.seconds(0.5);
    y.gait->wave();
    float highest_hand = -1.0f, highest_hop = 0.0f, widest_leg = 0.0f;
    int frames = 0;
    // The frame limit ends the loop if the wave never finishes, and the duration check below then
    // fails.
    while (y.gait->waving() && frames < 600) {
        y.w.frame();
        ++frames;
        highest_hand = std::max(highest_hand, y.right_hand_lift());
        highest_hop = std::max(highest_hop, y.model_height());
        widest_leg = std::max(widest_leg, std::abs(y.swing("Model/LegLeft")));
        // Frame 40 is about 0.67 seconds in, near the middle of the wave, when the arm should be
        // fully up.
        if (frames == 40) {
            EXPECT_GT(y.right_hand_lift(), 0.3f) << "the hand is up above the shoulder";
        }
    }
    EXPECT_NEAR(frames / 60.0, 1.5, 0.05);
    EXPECT_GT(highest_hand, 0.4f);
    EXPECT_GT(highest_hop, 0.06f);
    EXPECT_GT(widest_leg, 20.0f) << "walking during the wave still swings the legs";
    // Read right after the loop, when the wave has just ended, so the arm must already be hanging
    // by then.
    EXPECT_LT(y.right_hand_lift(), -0.4f) << "the arm is down and swinging again";
    EXPECT_GT(glm::length(y.controller->velocity()), 3.0f);
}

// The school's advance step: a wave each time it hands over the next errand after one was done and
// at the end of the day, none as the day begins.
class WaveOnHandOver : public school_test::SchoolDay {
protected:
    engine::Ref<game::ChildGait> gait;
    // Gives the plain school fixture a real body and a gait while the scene is being built, so
    // both are in place before the first frame. The body must come from build(), as the model is
    // attached to the player it creates.
    void start_with_gait(int level) {
        prefs().set_int(game::keys::SelectedLevel, level);
        prefs().set_int(game::keys::SelectedPlayer, 0);
        prefs().set_int(game::keys::FromNext, 1);
        ASSERT_EQ(w.load_scene("school",
                               [this](engine::World& world) {
                                   build(world);
                                   game::build_character_model(world, player.get(), game::character_looks()[0], false);
                                   gait = player->add_component<game::ChildGait>();
                               }),
                  2);
    }
};

TEST_F(WaveOnHandOver, TheChildWavesWhenAnErrandIsDoneAndAtTheDaysEndButNotAsItBegins) {
    start_with_gait(2);  // tasks 1, 7, 9, 10
    w.frame();
    ASSERT_EQ(count("errand"), 1u);
    EXPECT_FALSE(gait->waving()) << "the first errand follows none";

    // A classroom errand ends with the child hidden; it waves once it is back in the 3D view.
    player->set_active(false);
    main().complete("test");
    w.frame();
    EXPECT_EQ(count("errand"), 2u);
    EXPECT_TRUE(player->active_self());
    EXPECT_TRUE(gait->waving());
    w.seconds(0.5);
    EXPECT_GT(player->find_child("Model/ArmRight/Hand")->transform().position().y,
              player->find_child("Model/Head")->transform().position().y);
    // Together with the half second above this makes 1.6 seconds, just past the wave's 1.5.
    w.seconds(1.1);
    EXPECT_FALSE(gait->waving()) << "and then walks on";

    // With no tasks left to hand out, the next completion ends the day instead of announcing an
    // errand.
    next_tasks({});
    main().complete("test");
    w.frame();
    EXPECT_EQ(count("level_complete"), 1u);
    EXPECT_TRUE(gait->waving());
}

// The classmates strolling round the yard walk with the same gait: their legs swing as their
// script carries them, with no controller to read.
TEST(ChildGait, TheSchoolsStrollingClassmatesSwingTheirLegs) {
    test::TestWorld w;
    w->service<engine::PreferencesStore>().set_int("selected_level", 1);
    w->service<game::Transcript>();
    w.load_scene("School", game::build_school_scene);
    std::vector<GameObject*> walkers;
    // rfind with position 0 can match only at the very start of the name, which makes it a test
    // for the prefix.
    for (game::ColliderScript* s : w->find_objects_of_type<game::ColliderScript>())
        if (s->game_object().name().rfind("Walker", 0) == 0) walkers.push_back(&s->game_object());
    ASSERT_GE(walkers.size(), 3u);
    w.seconds(1.0);
    for (GameObject* walker : walkers) {
        SCOPED_TRACE(walker->name());
        ASSERT_NE(walker->get_component<game::ChildGait>(), nullptr);
        float widest = 0.0f;
        // The limit of 10 degrees is lower than for the steered child. The widest swing over the
        // 40 frames is kept because a single frame may catch the leg near the vertical.
        for (int f = 0; f < 40; ++f) {
            w.frame();
            const glm::vec3 d = walker->find_child("Model/LegLeft")->transform().local_rotation() * glm::vec3(0, -1, 0);
            widest = std::max(widest, std::abs(glm::degrees(std::atan2(d.z, -d.y))));
        }
        EXPECT_GT(widest, 10.0f);
    }
}

TEST(ChildModel, LimbsHangFromShoulderAndHipPivotsWhereTheyAlwaysStood) {
    // World centres of the limbs' meshes, standing and seated, as the children have always looked.
    struct Case {
        bool seated;
        const char* path;
        glm::vec3 centre;
    };
    // Paths are relative to the model. The seated legs are made of a thigh and a shin where the
    // standing ones have a single leg part, so their names differ.
    const Case cases[] = {
        {false, "ArmLeft/Arm", {-0.312f, 1.05f, 0.0f}}, {false, "ArmRight/Arm", {0.312f, 1.05f, 0.0f}},
        {false, "LegLeft/Leg", {-0.13f, 0.375f, 0.0f}}, {false, "LegRight/Leg", {0.13f, 0.375f, 0.0f}},
        {true, "ArmLeft/Arm", {-0.312f, 0.8f, 0.12f}},  {true, "ArmRight/Arm", {0.312f, 0.8f, 0.12f}},
        {true, "LegLeft/Thigh", {-0.13f, 0.5f, 0.22f}}, {true, "LegRight/Shin", {0.13f, 0.25f, 0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seated ? "seated " : "standing ") + c.path);
        test::TestWorld w;
        const game::CharacterLook& look = game::character_looks()[2];
        // The parent is created without being moved, so world positions can be compared directly
        // with the table.
        GameObject* model = game::build_character_model(w.world(), w->create("Child"), look, c.seated);
        GameObject* limb = model->find_child(c.path);
        ASSERT_NE(limb, nullptr);
        const glm::vec3 at = limb->transform().position();
        EXPECT_NEAR(at.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(at.y, c.centre.y, 1e-4f);
        EXPECT_NEAR(at.z, c.centre.z, 1e-4f);
        // The hand or shoe at the end of the limb comes with it.
        GameObject* end = limb->parent()->find_child(std::string(c.path).starts_with("Arm") ? "Hand" : "Shoe");
        // The hand or shoe is looked up beside the limb, under the same pivot. That shared parent
        // is what makes it turn with the limb.
        ASSERT_NE(end, nullptr);
        EXPECT_LT(end->transform().position().y, at.y);
        if (end->name() == "Hand") {
            EXPECT_EQ(end->get_component<engine::MeshRenderer>()->colour, look.skin);
        } else {
            EXPECT_NEAR(end->transform().position().y, 0.06f, 1e-4f) << "the shoe stands on the floor";
        }
    }
}

TEST(ChildModel, TheGoodbyeChildWavesItsRightArmUpFromTheShoulder) {
    test::TestWorld w;
    w->scenes().add_named("ExitScene", game::build_exit_scene);
    w->scenes().load("ExitScene");
    w.frame();
    // The arm is looked up by its own name. The next check makes sure that no ordinary right arm
    // hangs beside it, which would leave the child with three.
    GameObject* arm = w->find("WavingArm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parent()->find_child("ArmRight"), nullptr) << "the waving arm is the model's own right arm";
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 60; ++i) {
        w.frame();
        // The height is taken relative to the shoulder, so movement of the whole body does not
        // pass for a wave.
        const float lift = arm->find_child("Hand")->transform().position().y - arm->transform().position().y;
        lowest = std::min(lowest, lift), highest = std::max(highest, lift);
    }
    EXPECT_GT(lowest, 0.3f) << "the hand stays above the shoulder";
    EXPECT_GT(highest - lowest, 0.1f) << "and waves";
}

}  // namespace
