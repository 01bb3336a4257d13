/*
 * Builds the school scene in two steps. SetUp() makes the lasting objects and takes build indices
 * 0 and 1; start() writes the preferences and loads the school, whose builder is build(). build()
 * creates the objects, wires them into the controller and keeps references to the same objects, so
 * a test can compare what the controller did with what it was given. After start(), a test steers
 * with next_tasks(), next_lessons() and walk_to(), and reads the outcome from the transcript and
 * the kept references.
 */
#pragma once
// A small school scene for the controller's tests: one character with its arrow, one destination per
// task (tagged as the school's are, trigger volumes off, inactive), the two cameras with their clips,
// the HUD, the panels and fifteen one-object mini-game templates. Scene 2 of a build list whose
// scenes 0 and 1 are empty, so the controls that change scenes can be followed.
#include <gtest/gtest.h>

#include <array>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/offline_ad_network.h"
#include "engine/core/frame_phase.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/character/joystick.h"
#include "engine/character/third_person_input.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/pop_up_manager.h"
#include "game/core/arrow.h"
#include "game/core/day_ids.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"
#include "game/core/transcript.h"
#include "game/school/main_game_maganer.h"
#include "game/school/pos_collider.h"
#include "game/start/activity_list.h"
#include "game/text/typewriter_text.h"
#include "tests/support/test_world.h"

namespace school_test {

using engine::GameObject;
using ObjectRef = engine::Ref<GameObject>;

// Stands in for an activity that listens for the character (the race's checkpoints, the ball area).
struct ActivityStub : engine::Component, engine::ContactListener {};
// Stands in for the canteen meal's behaviour.
struct MealStub : engine::Component {};

// Indexed by task, and build() loops over exactly these 11 entries. The untagged ones (4, 5 and 8)
// get no POS_collider there.
inline const std::array<const char*, 11> kDestinationTags = {
    "GameObject_0", "GameObject_1", "GameObject_2", "GameObject_3", "Untagged", "Untagged",
    "GameObject_6", "Door",         "Untagged",     "LibraryTV",    "BusPosition"};

// Places are 10 units apart along x, wider than the boxes of size 2 built on them, so standing on
// one never touches its neighbour. Task 3 lies at (30, 0, 40).
inline glm::vec3 destination_position(int task) { return {task * 10.0f, 0.0f, 40.0f}; }

class SchoolDay : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the references below that point into it.
    test::TestWorld w;
    engine::LogCapture log;
    // Not owned: a service of the world, null until SetUp() has run.
    game::Transcript* transcript = nullptr;
    engine::Ref<game::MainGameMaganer> m;
    // Filled by build(), so empty until start().
    ObjectRef player, arrow_holder, seated, bar, joystick, cam0, cam1, cutscene, pause_panel, level_complete,
        loading, panel, tutorial_button, pause_button, food, clock, canvas;
    std::vector<ObjectRef> dest;
    engine::Ref<game::AdsInappManager> ads;
    // Counted by the listener that build() adds to the joystick.
    int joystick_releases = 0;
    // Tests may change these before start().
    std::vector<engine::Prefab> templates = make_templates();
    // Read by build(): true gives that task's destination an extra "Activity" child.
    bool race_built = false, ball_built = false;

    static std::vector<engine::Prefab> make_templates() {
        // Indexed by lesson id. Slot 8 keeps a default Prefab, the same value build() gives an id
        // past the end.
        std::vector<engine::Prefab> t(15);
        for (int i = 0; i < 15; ++i)
            if (i != 8)
                t[static_cast<std::size_t>(i)] = {"panel " + std::to_string(i), [](GameObject& root) {
                                                      // Away from the origin, so a test can tell whether
                                                      // the template's own position was kept or replaced.
                                                      root.transform().set_local_position({1.0f, 2.0f, 3.0f});
                                                  }};
        return t;
    }

    engine::PreferencesStore& prefs() { return w->service<engine::PreferencesStore>(); }
    // Needs start() first, since m is set in build().
    game::MainGameMaganer& main() { return *m; }

    // Leaves the school unloaded, so a test can still change the templates or switch a service off
    // before it calls start().
    void SetUp() override {
        // A user who closes every full-screen ad as soon as it shows: the game stands still under one.
        w->add_phase_hook(engine::FramePhase::Animation, [this] { w->service<engine::OfflineAdNetwork>().close_full_screen(); });
        transcript = &w->service<game::Transcript>();
        auto* ads_object = w->create("AdsInappManager");
        ads = ads_object->add_component<game::AdsInappManager>();
        auto* sound = w->create("SoundManager");
        sound->add_component<engine::AudioSource>();
        sound->add_component<game::SoundManager>();
        auto* music = w->create("MusicManager");
        music->add_component<engine::AudioSource>();
        // Lets the music object outlive the scene load in start().
        w->dont_destroy_on_load(music);
        // The order of registration gives the indices: these two take 0 and 1, so the school gets
        // the 2 that start() asserts.
        w->scenes().add("start-up", [](engine::World&) {});
        w->scenes().add("menu", [](engine::World&) {});
    }

    // Loads the school scene for `level` (and runs its first frame).
    void start(int level, int from_next = 1) {
        // Written before the load, so the values are in place when build() activates the
        // controller.
        prefs().set_int(game::keys::SelectedLevel, level);
        prefs().set_int(game::keys::SelectedPlayer, 0);
        prefs().set_int(game::keys::FromNext, from_next);
        ASSERT_EQ(w.load_scene("school", [this](engine::World& world) { build(world); }), 2);
    }

    void build(engine::World& world) {
        auto* root = world.create("MainGameMaganer");
        // Kept inactive while its fields are filled, so the controller does not wake up with empty
        // lists.
        root->set_active(false);
        auto* c = root->add_component<game::MainGameMaganer>();
        m = c;

        auto* p = world.create("Character");
        p->set_tag("Player");
        p->add_component<engine::BoxCollider>();
        p->add_component<engine::ThirdPersonInput>();
        world.create("Hat", p);
        auto* holder = world.create("ArrowHolder", p);
        holder->add_component<game::Arrow>();
        p->set_active(false);
        player = p;
        arrow_holder = holder;
        // The character lists hold one entry each, which fits the SelectedPlayer of 0 that start()
        // writes.
        c->characters = {player};
        auto* s = world.create("SeatedCharacter");
        s->set_active(false);
        seated = s;
        c->sittingCharacters = {seated};

        // Made before the destinations, because their POS_collider components take a reference to
        // it.
        auto* clock_object = world.create("Clock");
        clock_object->add_component<engine::Animation>()->add_clip(engine::AnimationClip("Clock_20Animation", 20.0f));
        clock_object->set_active(false);
        clock = clock_object;

        // The builder can run again when the scene is reloaded; without this, dest would grow to
        // 22 entries, the first 11 from the old scene.
        dest.clear();
        for (int t = 0; t < 11; ++t) {
            auto* d = world.create("Destination " + std::to_string(t));
            d->set_tag(kDestinationTags[static_cast<std::size_t>(t)]);
            d->transform().set_position(destination_position(t));
            auto* box = d->add_component<engine::BoxCollider>();
            box->is_trigger = true;
            box->size = glm::vec3(2.0f);
            box->set_enabled(false);
            if (d->tag() != "Untagged") d->add_component<game::POS_collider>()->CLOCK = clock;
            // Creation order sets the child indices: Marker 0, Seat 1, Table 2, then Activity 3 if
            // built. Keep it for code that finds children by index.
            world.create("Marker", d);
            auto* seat = world.create("Seat", d);
            // Offset and turned against the destination, so sitting differs from merely standing
            // there: task 3's seat is at (30, 0.5, 41).
            seat->transform().set_local_position({0.0f, 0.5f, 1.0f});
            seat->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
            world.create("Table", d)->set_active(false);
            if ((t == game::task::Race && race_built) || (t == game::task::BallGame && ball_built))
                world.create("Activity", d)->add_component<ActivityStub>();
            d->set_active(false);
            dest.push_back(d);
        }
        c->POS_towdMove = dest;

        auto* follow = world.create("FollowCamera");
        follow->set_active(false);
        cam0 = follow;
        auto* classroom = world.create("ClassroomCamera");
        auto* animation = classroom->add_component<engine::Animation>();
        // No clip runs until one is played, so camera_clip() reports a clip that was asked for.
        animation->play_automatically = false;
        for (const char* clip : {"2dCamraCutSceneAnimation", "2dCamra1Animation", "2dCamra1.2Animation",
                                 "2dCamra2Animation", "2dCamra2.2Animation", "2dCamra3foodAnimation",
                                 "2dCameraLibraryTV", "2dCamraADITORIUMAnimation"})
            animation->add_clip(engine::AnimationClip(clip, 3.0f));
        cam1 = classroom;
        // Order matters: index 0 is the follow camera, 1 the classroom camera.
        c->_CAMERA = {cam0, cam1};
        c->cutSceneCamera2 = world.create("CutSceneCamera2");

        c->Object_3dOFF.clear();
        for (int i = 0; i < 5; ++i) {
            auto* hud = world.create("Hud " + std::to_string(i));
            hud->set_active(false);
            c->Object_3dOFF.push_back(hud);
        }
        // The bar and the joystick are HUD entries 0 and 4 themselves, not extra objects, so
        // switching those entries switches them.
        bar = c->Object_3dOFF[0];
        auto* typewriter = bar->add_component<game::TypewriterText>();
        typewriter->TypewriterDisplayText = bar->add_component<engine::Text>();
        joystick = c->Object_3dOFF[4];
        joystick->add_component<engine::RectTransform>();
        joystick->add_component<engine::Joystick>()->on_touch_up.add([this] { ++joystick_releases; });

        auto* cut = world.create("CutScene");
        cut->add_component<engine::AudioSource>()->set_enabled(false);
        cutscene = cut;
        c->CUTSCENE_OBJ = cutscene;
        c->PanelPause = pause_panel = hidden(world, "PanelPause");
        c->Level_Complete = level_complete = hidden(world, "LevelComplete");
        c->pauseBTN = pause_button = hidden(world, "PauseButton");
        c->tutorialButton = tutorial_button = hidden(world, "TutorialButton");
        auto* next = world.create("NextLoading");
        // Percent must stay child 0 and Bar child 1 for lookups by index.
        world.create("Percent", next)->add_component<engine::Text>();
        world.create("Bar", next)->add_component<engine::Image>()->fill_method = engine::FillMethod::Horizontal;
        c->nextloading = loading = next;
        auto* classroom_panel = world.create("POSPANEL");
        classroom_panel->transform().set_position({100.0f, 200.0f, 0.0f});
        c->POSPANEL = panel = classroom_panel;
        auto* meal = hidden(world, "Food");
        meal->add_component<MealStub>();
        c->food = food = meal;
        auto* main_canvas = world.create("Canvas");
        for (int i = 0; i < 3; ++i) world.create("Canvas child " + std::to_string(i), main_canvas);
        c->_MainCanves = canvas = main_canvas;
        // The game's own entries (names, sentences, placements), each lesson on the fixture's template.
        for (game::LessonEntry lesson : game::activities().lessons() | std::views::values) {
            // The entry is a copy, so changing its panel leaves the game's own list alone. With 15
            // templates, id 14 gets the last one and id 15 an empty Prefab.
            const auto i = static_cast<std::size_t>(lesson.id);
            lesson.panel = i < templates.size() ? templates[i] : engine::Prefab{};
            c->class_lesson_MINIgames.add_lesson(std::move(lesson));
        }
        for (const game::ErrandEntry& errand : game::activities().errands() | std::views::values)
            c->class_lesson_MINIgames.add_errand(errand);

        // Must stay last: the controller wakes here and finds every field above filled.
        root->set_active(true);
    }

    static GameObject* hidden(engine::World& world, const char* name) {
        auto* o = world.create(name);
        o->set_active(false);
        return o;
    }

    // Puts the character on a destination; its trigger reacts in the next frame's contacts.
    void walk_to(int task) {
        // The character jumps there without crossing what lies between. A destination still
        // inactive or with its box disabled gives no contact.
        player->transform().set_position(destination_position(task));
        w.frame();
    }

    // The errand that starts on the next advance step is `task`.
    void next_tasks(std::vector<int> tasks) {
        // Replaces what the controller had queued, so call it after start(). An empty list leaves
        // no errand waiting.
        main().myQueue = {};
        for (int t : tasks) main().myQueue.push(t);
    }
    void next_lessons(std::vector<int> lessons) {
        // Drops the level's own lessons in the same way; the given ones are pushed in list order.
        main().class_lesson = {};
        for (int l : lessons) main().class_lesson.push(l);
    }

    std::vector<const game::TranscriptEvent*> events(const char* name) const { return transcript->all(name); }
    std::size_t count(const char* name) const { return transcript->count(name); }
    std::size_t ad_calls(const char* call) const {
        std::size_t n = 0;
        // Each comparison adds 0 or 1, so three ad events of which two match give 2.
        for (const auto* e : transcript->all("ad")) n += e->text("call") == call;
        return n;
    }
    // Reads the sentence given to the typewriter, not the Text it writes to, so typing progress
    // does not matter.
    std::string tutorial_string() { return bar->get_component<game::TypewriterText>()->TutorialString; }
    std::string camera_clip() { return cam1->get_component<engine::Animation>()->current(); }
};

}  // namespace school_test
