#include "game/school/main_game_maganer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/character/follow_camera.h"
#include "engine/character/joystick.h"
#include "engine/character/tap_to_go.h"
#include "engine/character/third_person_controller.h"
#include "engine/character/third_person_input.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/activity/activity.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/pop_up_manager.h"
#include "game/core/arrow.h"
#include "game/core/child_gait.h"
#include "game/core/saved_state.h"
#include "game/core/scene_ids.h"
#include "game/core/sound_manager.h"
#include "game/core/reminder.h"
#include "game/core/transcript.h"
#include "game/core/praise.h"
#include "game/core/voice.h"
#include "game/outdoor/running_char.h"
#include "game/school/level_scripts.h"
#include "game/school/pos_collider.h"
#include "game/school/school_scene_opening.h"
#include "game/text/typewriter_text.h"

namespace game {
namespace {

using engine::GameObject;

// How long each step of the day holds, in game seconds (paused with the game).
// The opening: the classroom camera's fly-over clip over the grounds, then the opening song over the
// welcome banner, before the child is handed the day.
constexpr double kCutSceneFlyOverSeconds = 5.5;
constexpr double kCutSceneSongSeconds = 11.3;
// Arriving in a room: the child sits down in the follow camera's view, then the classroom camera's
// move into the room (its clips last 3 s) ends just before the panel or the meal appears.
constexpr double kSitDownSeconds = 2.15;
constexpr double kCameraMoveSeconds = 3.2;
// The objective bar stays up long enough to type its sentence out (a letter every 0.1 s after a
// 0.8 s pause) and read it: an errand's sentence is read on the way, a lesson's only as it starts.
constexpr double kErrandSentenceSeconds = 18.0;
constexpr double kLessonSentenceSeconds = 7.0;
// A lesson with no progress for this long is said again, the bar with it, and no more often than the
// second figure: often enough for a child who is stuck, not so often that it nags.
constexpr Reminder::Timing kLessonReminder{.quiet_seconds = 10.0, .between_seconds = 20.0};
// A part of the day still being made: the "Coming soon!" popup comes a moment after the child gets there.
constexpr double kComingSoonSeconds = 1.5;
// Freeze tag: the last playmate frozen stays in sight this long before the game ends.
constexpr double kLastFreezeSeconds = 2.0;
// The loading panel to the next level: its banner and rectangle first, then the interstitial, then
// the school loads; the panel's bar fills over both.
constexpr double kLoadingBeforeAdSeconds = 1.5;
constexpr double kLoadingAfterAdSeconds = 1.5;

// Scene content the controller relies on is set by the scene: a missing object or child is a
// programmer error, not something to step round.
void show(GameObject* object, bool shown) {
    if (engine::expect(object != nullptr, "MainGameMaganer: an object it shows or hides is missing from the scene"))
        object->set_active(shown);
}

void show(const engine::Ref<GameObject>& object, bool shown) { show(object.get(), shown); }

bool shown_now(const engine::Ref<GameObject>& object) { return object && object->active_self(); }

// Points the follow camera at `target`, behind it along its heading; the camera cuts there at once.
void follow(GameObject* camera, GameObject* target) {
    auto* rig = camera ? camera->get_component<engine::FollowCamera>() : nullptr;
    // Returning early when the target is unchanged matters because BACK_to_3D() runs on each
    // advance: without it, a yaw the player has turned to would snap back behind the child
    // whenever an errand begins.
    if (!rig || !target || rig->target.get() == target) return;
    rig->target = target;
    rig->set_yaw(target->transform().euler_angles().y);
}

GameObject* child_of(GameObject* object, int index) {
    if (!object || index < 0 || index >= object->child_count()) {
        engine::programmer_error("MainGameMaganer: " +
                                 (object ? "'" + object->name() + "' has no child " + std::to_string(index)
                                         : "no object to take child " + std::to_string(index) + " of"));
        return nullptr;
    }
    return object->child(index);
}

GameObject* last_child(GameObject* object) { return object ? child_of(object, object->child_count() - 1) : nullptr; }

// Reads scene arrays whose length the scene decides. With five entries, indexes 0 to 4 pass; 5 or
// -1 is reported and gives null, as does, without a report, a slot the scene left empty.
template <class T>
GameObject* at(const T& objects, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) {
        engine::programmer_error("MainGameMaganer: an array of the scene has no entry " + std::to_string(index) +
                                 " (it holds " + std::to_string(objects.size()) + ")");
        return nullptr;
    }
    return objects[static_cast<std::size_t>(index)].get();
}

void play_clip(GameObject* object, const char* clip) {
    if (!engine::expect(object != nullptr, "MainGameMaganer: the classroom camera is missing")) return;
    if (auto* animation = object->get_component<engine::Animation>()) animation->play(clip);
}

// The arrow sits under the character's shown children; the character itself may be hidden (seated
// in class) when the next errand is aimed.
Arrow* find_arrow(GameObject* object) {
    if (!object) return nullptr;
    if (auto* arrow = object->get_component<Arrow>()) return arrow;
    for (int i = 0; i < object->child_count(); ++i) {
        GameObject* c = object->child(i);
        // active_self() is the child's own flag, so a hidden character above it does not rule it
        // out. A child that is hidden itself is skipped together with everything under it.
        if (!c->active_self()) continue;
        if (Arrow* arrow = find_arrow(c)) return arrow;
    }
    return nullptr;
}

// Something in the destination listens for the character besides the destination trigger itself:
// the race's checkpoints, the ball area.
bool has_activity(const GameObject* destination) {
    // Each component is asked by dynamic_cast whether it is also a ContactListener, and a
    // POS_collider is left out. A destination with just its trigger therefore gives false, and
    // update() then skips a race or a ball game there.
    for (auto* c : destination->get_components_in_children<engine::Component>(true))
        if (dynamic_cast<engine::ContactListener*>(c) && !dynamic_cast<POS_collider*>(c)) return true;
    return false;
}

void blocked(engine::World& world, const std::string& what) {
    engine::log_info("the school day cannot go on: " + what);
    record(world, "blocked", {{"what", what}});
}

engine::PreferencesStore& prefs(engine::World& world) { return world.service<engine::PreferencesStore>(); }

void cue_small_button(engine::World& world) {
    if (SoundManager* s = SoundManager::find(world)) s->smallBTNS_fun();
}

AdsInappManager* ads() { return AdsInappManager::instance.get(); }

void set_muted(engine::World& world, const char* object, bool muted) {
    GameObject* o = world.find(object);
    if (!engine::expect(o != nullptr, std::string("MainGameMaganer: no object named ") + object)) return;
    if (auto* source = o->get_component<engine::AudioSource>()) source->set_mute(muted);
}

constexpr double kLoadingSeconds = kLoadingBeforeAdSeconds + kLoadingAfterAdSeconds;

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------------

void MainGameMaganer::awake() {
    auto& store = prefs(world());
    const int player = store.get_int(keys::SelectedPlayer);
    const std::size_t count = std::min(characters.size(), sittingCharacters.size());
    engine::expect(count > 0, "MainGameMaganer: the scene has no characters");
    if (player >= 0 && static_cast<std::size_t>(player) < count) {
        player_ = player;
    } else if (count > 0) {
        // Bad data in the store: the first character plays.
        engine::log_error("MainGameMaganer: saved character " + std::to_string(player) + " is not in the scene");
        player_ = 0;
    }
    if (count > 0) Player = characters[static_cast<std::size_t>(player_)];
    world().service<engine::Platform>().set_keep_screen_awake(true);
    opening_ = start_sequence(CUTSCENE_FUN());
    levelCHK = saved_selected_level(store);
    const LevelScript script = level_script(levelCHK);
    for (int t : script.tasks) myQueue.push(t);
    for (int l : script.lessons) class_lesson.push(l);
}

void MainGameMaganer::start() {
    Instance = engine::Ref<MainGameMaganer>(this);
    world().service<HandBack>().connect(*this);
    if (auto* found = world().find_object_of_type<AdsInappManager>()) found->HideBanner();
    show(nextloading, false);
    if (AdsInappManager* a = ads()) a->HideMREC();
}

void MainGameMaganer::on_destroy() {
    if (Instance.get() == this) Instance.reset();
    if (Reminder* r = world().find_service<Reminder>()) r->stop();
    if (HandBack* back = world().find_service<HandBack>()) back->disconnect(*this);
}

MainGameMaganer* MainGameMaganer::find(engine::World& world) {
    if (MainGameMaganer* m = Instance.get()) return m;
    GameObject* o = world.find("MainGameMaganer");
    return o ? o->get_component<MainGameMaganer>() : nullptr;
}

void MainGameMaganer::complete(const char* by) {
    RUN_THE_GAME = true;
    if (Reminder* r = world().find_service<Reminder>()) r->stop();
    record(world(), "complete", {{"by", std::string(by)}});
}

// --- opening and the 3D view -----------------------------------------------------------------------

engine::Sequence MainGameMaganer::CUTSCENE_FUN() {
    if (prefs(world()).get_int(keys::FromNext) == 1) {
        show(CUTSCENE_OBJ, false);
        hand_over();
        co_await engine::next_frame();
        co_return;
    }
    opening_skippable_ = prefs(world()).get_int(keys::OpeningSeen) == 1;
    play_clip(_CAMERA[1].get(), "2dCamraCutSceneAnimation");
    co_await engine::wait_seconds(kCutSceneFlyOverSeconds);
    if (GameObject* cut = CUTSCENE_OBJ.get())
        if (auto* source = cut->get_component<engine::AudioSource>()) {
            source->set_enabled(true);
            source->play();
        }
    co_await engine::wait_seconds(kCutSceneSongSeconds);
    opening_skippable_ = false;
    prefs(world()).set_int(keys::OpeningSeen, 1);
    hand_over();
}

void MainGameMaganer::skip_opening_on_tap() {
    if (!opening_skippable_) return;
    auto& input = world().service<engine::Input>();
    // A tap that answers the pause panel, a popup or an ad is theirs.
    if (!input.pointer_down() || input.pointer_captured() || world().time().time_scale == 0.0f) return;
    if (PopUpManager* popup = PopUpManager::instance.get(); popup && popup->popUpCanvas && popup->popUpCanvas->active_self())
        return;
    opening_skippable_ = false;
    stop_sequence(opening_);
    if (GameObject* cut = CUTSCENE_OBJ.get()) {
        if (auto* source = cut->get_component<engine::AudioSource>()) source->stop();
        cut->set_active(false);
    }
    if (auto* arrivals = world().find_object_of_type<school_scene::OpeningArrivals>()) arrivals->skip();
    engine::log_info("MainGameMaganer: the opening skipped by a tap");
    hand_over();
}

void MainGameMaganer::hand_over() {
    BACK_to_3D();
    show(pauseBTN, true);
    show(tutorialButton, true);
    RUN_THE_GAME = true;
    show_hud(true);
}

void MainGameMaganer::BACK_to_3D() {
    // Undoes what CLs_1st(), W8() and TO_2D() did to the view: the classroom camera goes off, the
    // follow camera comes on, and the hidden child is shown before the camera turns to it from its
    // seated double.
    show(cutSceneCamera2, false);
    show(_CAMERA[1], false);
    show(_CAMERA[0], true);
    show(Player, true);
    follow(_CAMERA[0].get(), Player.get());
}

// --- the advance step ------------------------------------------------------------------------------

void MainGameMaganer::update() {
    Escape_Btn();
    skip_opening_on_tap();
    if (!RUN_THE_GAME) return;
    RUN_THE_GAME = false;
    // Every step but the day's first follows a finished errand: the child waves as it goes on.
    if (myQueue.size() < level_script(levelCHK).tasks.size()) ChildGait::wave_on(Player.get());
    if (myQueue.empty()) {
        hadERROR = true;
        show(at(Object_3dOFF, 0), false);
        auto& store = prefs(world());
        // Progress only ever goes up: what the file holds now (another program may have raised it since
        // the day began) is kept when the day earned less.
        store.reload(keys::LevelLock);
        const int one_time = saved_one_time(store);
        const int level_lock = saved_level_lock(store);
        int earned = level_lock;
        if (level_lock + 1 == saved_selected_level(store) && one_time == 1)
            earned = std::min(level_lock + 1, kLevelCount);
        if (one_time == 0) {
            store.set_int(keys::OneTime, 1);
            earned = 1;
        }
        if (earned > level_lock) store.set_int(keys::LevelLock, earned);
        flush(world());
        show(Level_Complete, true);
        // The panel reads itself out (SpeakOnShow) at the end of this frame, over the last praise.
        if (AdsInappManager* a = ads()) {
            a->ShowInterstitial(AdBreak::LevelComplete);
            a->ShowBanner();
            a->ShowMREC();
        }
        record(world(), "level_complete", {{"level", static_cast<long long>(levelCHK)}});
    } else {
        checkPointTriggerIndex = myQueue.front();
        myQueue.pop();
        if (!hadERROR) {
            const int t = checkPointTriggerIndex;
            start_sequence(TEXTBAR(t, textbar::Errand));
            GameObject* d = destination(t);
            show(d, true);
            if (t == task::BallGame) {
                show(destination(task::BallSecondObject), true);
            } else if (d) {
                if (auto* box = d->get_component<engine::BoxCollider>()) box->set_enabled(true);
            }
            aim_arrow(t);
            show_hud(true);
            if ((t == task::Race || t == task::BallGame) && (!d || !has_activity(d))) skip_unbuilt(not_built(t), t);
        }
    }
    BACK_to_3D();
}

// --- objective bar ---------------------------------------------------------------------------------

engine::Sequence MainGameMaganer::TEXTBAR(int miniGameIndex, int A) {
    for (auto& s : sittingCharacters) show(s, false);
    if (AdsInappManager* a = AdsInappManager::find(world())) a->HideBanner();
    show(tutorialButton, false);
    if (A != textbar::Errand && A != textbar::Lesson) {
        show(tutorialButton, true);
        co_return;
    }
    // A lesson keeps the banner away from its panel; after an errand's sentence it comes back.
    const bool lesson = A == textbar::Lesson;
    const std::optional<std::string_view> sentence = objective(miniGameIndex, lesson);
    if (!lesson) {
        record(world(), "errand", {{"task", static_cast<long long>(miniGameIndex)},
                                   {"text", std::string(sentence.value_or(""))}});
        world().service<Reminder>().stop();
    }
    GameObject* bar = at(Object_3dOFF, 0);
    const engine::Ref<GameObject> bar_ref(bar);
    const int announcement = ++announcement_;
    show(bar, true);
    if (lesson)
        if (AdsInappManager* a = AdsInappManager::find(world())) a->HideBanner();
    if (auto* typewriter = bar ? bar->get_component<TypewriterText>() : nullptr) {
        if (sentence) typewriter->TutorialString = std::string(*sentence);
        typewriter->NextTextButtonPressed();
    }
    // The voice says the entry's spoken form; the bar keeps the design's words.
    if (const std::string_view words = spoken(miniGameIndex, lesson); !words.empty()) {
        objective_spoken_ = std::string(words);
        say(world(), words, sentence.value_or(""));
    }
    co_await engine::wait_seconds(lesson ? kLessonSentenceSeconds : kErrandSentenceSeconds);
    // A later sentence took the bar over: it is that one's to take down, on its own timer.
    if (announcement != announcement_) co_return;
    if (AdsInappManager* a = AdsInappManager::find(world())) {
        if (lesson)
            a->HideBanner();
        else
            a->ShowBanner();
    }
    show(bar_ref, false);
    show(tutorialButton, true);
}

Arrow* MainGameMaganer::walking_arrow() {
    GameObject* child = Player.get();
    if (hadERROR || !child || !child->active_in_hierarchy()) return nullptr;
    if (!walking_arrow_) walking_arrow_ = child->get_component_in_children<Arrow>(true);
    Arrow* arrow = walking_arrow_.get();
    if (!arrow || !arrow->game_object().active_in_hierarchy()) return nullptr;
    const GameObject* target = arrow->Target.get();
    return target && target->active_in_hierarchy() ? arrow : nullptr;
}

void MainGameMaganer::say_errand_again() {
    if (const std::string_view words = spoken(checkPointTriggerIndex, false); !words.empty())
        say(world(), words, objective(checkPointTriggerIndex, false).value_or(""));
}

// Lessons pass -1 for the task, because Fuction_MINIgames() has already hidden their destination;
// an errand passes its own number so that coming_soon() hides it.
void MainGameMaganer::skip_unbuilt(const std::string& what, int task_to_put_back) {
    blocked(world(), what);
    start_sequence(coming_soon(task_to_put_back));
}

engine::Sequence MainGameMaganer::coming_soon(int task_to_put_back) {
    // A child is never left waiting at a part that is still being made: say so, and go on.
    co_await engine::wait_seconds(kComingSoonSeconds);
    if (auto* popup = world().find_object_of_type<PopUpManager>()) {
        if (engine::Text* heading = popup->popUpHeadingText.get()) heading->text = "Coming soon!";
        if (engine::Text* message = popup->popUpMessageText.get())
            message->text = "This part of the school day is still being made. Let's go on!";
        popup->DisplayPopUp();
    }
    if (task_to_put_back >= 0) {
        show(destination(task_to_put_back), false);
        if (task_to_put_back == task::BallGame) show(destination(task::BallSecondObject), false);
    }
    complete("MainGameMaganer");
}

void MainGameMaganer::ViewTutorial() {
    auto* popup = world().find_object_of_type<PopUpManager>();
    if (!popup) {
        engine::log_error("ViewTutorial: no popup in the scene");
        return;
    }
    GameObject* bar = at(Object_3dOFF, 0);
    auto* typewriter = bar ? bar->get_component<TypewriterText>() : nullptr;
    if (engine::Text* heading = popup->popUpHeadingText.get()) heading->text = "Objective";
    if (engine::Text* message = popup->popUpMessageText.get())
        message->text = typewriter ? typewriter->TutorialString : std::string();
    popup->DisplayPopUpSaying(objective_words());
}

void MainGameMaganer::SayObjectiveAgain() { say(world(), objective_words()); }

std::string MainGameMaganer::objective_words() const {
    const Reminder* r = world().find_service<Reminder>();
    return r && r->watching() && !r->words().empty() ? r->words() : objective_spoken_;
}

engine::Sequence MainGameMaganer::show_bar_again() {
    GameObject* bar = at(Object_3dOFF, 0);
    const engine::Ref<GameObject> bar_ref(bar);
    const int announcement = ++announcement_;
    show(tutorialButton, false);
    show(bar, true);
    if (auto* typewriter = bar ? bar->get_component<TypewriterText>() : nullptr) typewriter->NextTextButtonPressed();
    co_await engine::wait_seconds(kLessonSentenceSeconds);
    if (announcement != announcement_) co_return;
    show(bar_ref, false);
    show(tutorialButton, true);
}

// --- classroom entry and dispatch ------------------------------------------------------------------

void MainGameMaganer::CLs_1st(int a) {
    stop_character();
    release_joystick();
    show_hud(false);
    stop_character();
    GameObject* d = destination(a);
    // The order of a destination's children is a contract with the scene. Child 0 is hidden while
    // the child sits and shown again by Fuction_MINIgames(), child 1 gives the seat's position and
    // rotation, and child 2 is shown at the canteen.
    show(child_of(d, 0), false);
    for (auto& s : sittingCharacters) show(s, false);
    if (GameObject* seated = at(sittingCharacters, selected_player())) {
        seated->set_active(true);
        if (GameObject* seat = child_of(d, 1)) {
            seated->transform().set_position(seat->transform().position());
            seated->transform().set_rotation(seat->transform().rotation());
        }
        follow(_CAMERA[0].get(), seated);  // the child is seen sitting down, not the door it went through
    }
    if (a == task::Canteen) show(child_of(d, 2), true);
    show(Player, false);
    start_sequence(W8(a));
    if (auto* found = world().find_object_of_type<AdsInappManager>()) found->HideBanner();
}

engine::Sequence MainGameMaganer::W8(int a) {
    co_await engine::wait_seconds(kSitDownSeconds);
    show(_CAMERA[0], false);
    show(_CAMERA[1], true);
    switch (a) {
        case task::ClassA:
        case task::ClassB: {
            const bool second = world().random().range(0, 2) == 1;
            const char* clip = a == task::ClassA ? (second ? "2dCamra1.2Animation" : "2dCamra1Animation")
                                                 : (second ? "2dCamra2.2Animation" : "2dCamra2Animation");
            play_clip(_CAMERA[1].get(), clip);
            co_await engine::wait_seconds(kCameraMoveSeconds);
            Fuction_MINIgames();
            break;
        }
        case task::Canteen:
            play_clip(_CAMERA[1].get(), "2dCamra3foodAnimation");
            co_await engine::wait_seconds(kCameraMoveSeconds);
            // No meal panel in the catalogue leaves `food` empty: a part still being made.
            if (GameObject* meal = food.get()) meal->set_active(true);
            if (!food || food->get_components_in_children<engine::Component>(true).empty())
                blocked(world(), not_built(task::Canteen));
            break;
        case task::Library:
            play_clip(_CAMERA[1].get(), "2dCameraLibraryTV");
            co_await engine::wait_seconds(kCameraMoveSeconds);
            Fuction_MINIgames();
            break;
        default: break;
    }
}

void MainGameMaganer::Fuction_MINIgames() {
    GameObject* d = destination(checkPointTriggerIndex);
    show(d, false);
    show(child_of(d, 0), true);
    show(child_of(d, 1), false);
    show(at(sittingCharacters, selected_player()), false);
    if (!engine::expect(!class_lesson.empty(), "Fuction_MINIgames: the lesson queue of level " +
                                                   std::to_string(levelCHK) + " ran out"))
        return;
    const int l = class_lesson.front();
    class_lesson.pop();
    const LessonEntry* entry = class_lesson_MINIgames.lesson(l);
    if (entry && entry->announced) start_sequence(TEXTBAR(l, textbar::Lesson));
    if (entry && entry->abcd) {
        prefs(world()).set_int(keys::ABCD, *entry->abcd);
        flush(world());
    }
    const engine::Prefab* panel_template = class_lesson_MINIgames.panel(l);
    if (!panel_template) {
        const std::string name = entry ? entry->name : "not in the catalogue";
        skip_unbuilt("lesson " + std::to_string(l) + " (" + name + ") has no mini-game yet", -1);
        return;
    }
    const int index = entry->panel_lesson();
    GameObject* panel = POSPANEL.get();
    if (!engine::expect(panel != nullptr, "Fuction_MINIgames: the scene has no classroom panel POSPANEL")) return;
    const glm::vec3 where = panel->transform().position();
    record(world(), "lesson", {{"lesson", static_cast<long long>(l)}, {"template", static_cast<long long>(index)}});
    // An announced lesson is said with its sentence (TEXTBAR above); the others are said here, with
    // nothing on the bar. Either is said again while the child makes no progress.
    const std::string words(entry->spoken);
    if (!entry->announced) {
        objective_spoken_ = words;
        say(world(), words);
    }
    const engine::Ref<MainGameMaganer> self(this);
    const bool bar_again = entry->announced;
    world().service<Reminder>().watch(words, kLessonReminder, [self, bar_again] {
        if (MainGameMaganer* m = self.get(); m && bar_again) m->start_sequence(m->show_bar_again());
    });
    GameObject* created = world().instantiate(*panel_template, where, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    GO = created;
    if (entry->placement == Placement::ClassroomPanel && created && !created->destroyed()) {
        created->set_parent(panel, false);
        created->transform().set_position(where);
    }
}

void MainGameMaganer::TO_2D() {
    // Switches to the classroom camera without seating the child or taking a lesson; the next
    // advance returns to the follow camera through BACK_to_3D().
    stop_character();
    release_joystick();
    show_hud(false);
    show(_CAMERA[0], false);
    show(_CAMERA[1], true);
    play_clip(_CAMERA[1].get(), "2dCamraADITORIUMAnimation");
}

// --- freeze tag ------------------------------------------------------------------------------------

void MainGameMaganer::FREZZBTN() {
    GameObject* target = AAA.get();
    auto* running = target ? target->get_component<runningCHAR>() : nullptr;
    // A frozen playmate is no longer the target: pressing again before another comes near counts nothing.
    if (!target || (running && !running->enabled())) {
        AAA = nullptr;
        Activity::record_move(world(), "MainGameMaganer", "freeze", false);
        return;
    }
    if (SoundManager* s = SoundManager::find(world())) s->Freez_fun();
    ++FREEZCHK;
    // Switching this script off also marks the playmate as frozen: if it becomes the target again,
    // the test at the top refuses it and FREEZCHK stays as it is.
    if (running) running->set_enabled(false);
    if (auto* agent = target->get_component<engine::NavMeshAgent>()) agent->set_enabled(false);
    if (auto* animation = target->get_component<engine::Animation>()) animation->stop();
    AAA = nullptr;
    jasper6 = jasper8 = pearl3 = false;
    if (GameObject* overlay = _MainCanves && _MainCanves->child_count() > 2 ? _MainCanves->child(2) : nullptr)
        if (auto* button = overlay->get_component<engine::Button>()) button->interactable = false;
    Activity::record_move(world(), "MainGameMaganer", "freeze", true);
    // Tested for exactly 4, so the ending starts once: a fifth freeze during its two seconds' wait
    // starts no second one.
    if (FREEZCHK == 4) start_sequence(w82(0));
}

engine::Sequence MainGameMaganer::w82(int a) {
    if (a != 0) co_return;
    co_await engine::wait_seconds(kLastFreezeSeconds);
    show(child_of(_MainCanves.get(), 2), false);
    show(destination(checkPointTriggerIndex), false);
    show(last_child(Player.get()), true);
    aim_arrow(checkPointTriggerIndex);
    world().service<Coach>().done();
    complete("MainGameMaganer");
}

// --- buttons and keys ------------------------------------------------------------------------------

void MainGameMaganer::Escape_Btn() {
    // One press, one step: a popup or panel over the school has taken the key already (BackKey).
    if (!world().service<engine::Input>().back_pressed()) return;
    if (shown_now(nextloading)) return;  // on the way to the next level: nothing to close
    if (shown_now(Level_Complete)) MENU_FUN();
    else if (shown_now(PanelPause)) Resume_FUN();
    else PanelPause_FUN();
}

void MainGameMaganer::PanelPause_FUN() {
    cue_small_button(world());
    world().time().time_scale = 0.0f;
    show(PanelPause, true);
    if (AdsInappManager* a = ads()) {
        a->ShowMREC();
        a->ShowInterstitial();
    }
}

void MainGameMaganer::Resume_FUN() {
    cue_small_button(world());
    world().time().time_scale = 1.0f;
    show(PanelPause, false);
    if (AdsInappManager* a = ads()) a->HideMREC();
}

void MainGameMaganer::MENU_FUN() {
    cue_small_button(world());
    // A pause leaves the time scale at 0; it goes back to 1 before the load so that the menu does
    // not start frozen.
    world().time().time_scale = 1.0f;
    prefs(world()).set_int(keys::Start, 1);
    flush(world());
    if (AdsInappManager* a = ads()) a->HideMREC();
    world().scenes().load(scene::Menu);
}

void MainGameMaganer::Replay_FUN() {
    cue_small_button(world());
    world().time().time_scale = 1.0f;
    auto& store = prefs(world());
    store.set_int(keys::Start, 2);
    store.set_int(keys::FromNext, 1);
    flush(world());
    if (AdsInappManager* a = ads()) a->HideMREC();
    world().scenes().load(scene::School);
}

void MainGameMaganer::NXT() {
    cue_small_button(world());
    auto& store = prefs(world());
    // After the last level the day starts over at level 1: a level without a script would end at
    // once and leave the child on the same panel again.
    const bool has_next = levelCHK >= 1 && levelCHK < kLevelCount;
    store.set_int(keys::SelectedLevel, has_next ? levelCHK + 1 : 1);
    store.set_int(keys::Start, 2);
    store.set_int(keys::FromNext, 1);
    flush(world());
    start_sequence(NextLoading());
}

engine::Sequence MainGameMaganer::NextLoading() {
    show(nextloading, true);
    start_sequence(loading_progress());
    if (AdsInappManager* a = ads()) {
        a->ShowMREC(AdBreak::Loading);
        a->ShowBanner();
    }
    co_await engine::wait_seconds(kLoadingBeforeAdSeconds);
    if (AdsInappManager* a = ads()) a->ShowInterstitial();
    co_await engine::wait_seconds(kLoadingAfterAdSeconds);
    if (AdsInappManager* a = ads()) {
        a->HideMREC();
        a->HideBanner();
    }
    world().scenes().load(scene::School);
}

engine::Sequence MainGameMaganer::loading_progress() {
    const double begun = world().time().time;
    for (;;) {
        GameObject* panel = nextloading.get();
        if (!panel || !panel->active_self()) co_return;
        // At 0.75 s of the 3 s this gives 0.25, shown as 25%. The clamp holds the bar at full if
        // loading takes longer, and the floor further down keeps 100% back until the time is
        // really up.
        const double done = std::clamp((world().time().time - begun) / kLoadingSeconds, 0.0, 1.0);
        for (auto* image : panel->get_components_in_children<engine::Image>(false))
            if (image->fill_method != engine::FillMethod::None) image->set_fill_amount(static_cast<float>(done));
        if (auto* text = panel->get_component_in_children<engine::Text>(false))
            text->text = std::to_string(static_cast<int>(std::floor(done * 100.0))) + "%";
        co_await engine::next_frame();
    }
}

void MainGameMaganer::Setting() {
    cue_small_button(world());
    GameObject* settings = world().find("Setting__");
    if (!engine::expect(settings != nullptr, "MainGameMaganer: no object named Setting__")) return;
    show(child_of(settings, 0), true);
}

// These four mute by object name and write no preference here, so the choice is not stored by this
// code. An object without an AudioSource is left as it is.
void MainGameMaganer::SoundOf() { set_muted(world(), "SoundManager", true); }
void MainGameMaganer::SoundOn() { set_muted(world(), "SoundManager", false); }
void MainGameMaganer::MusicOf() { set_muted(world(), "MusicManager", true); }
void MainGameMaganer::MusicOn() { set_muted(world(), "MusicManager", false); }

void MainGameMaganer::SprintPointerDown() {
    if (auto* input = Player ? Player->get_component<engine::ThirdPersonInput>() : nullptr) input->set_sprint(true);
}

void MainGameMaganer::SprintPointerUp() {
    if (auto* input = Player ? Player->get_component<engine::ThirdPersonInput>() : nullptr) input->set_sprint(false);
}

void MainGameMaganer::Jump() {
    if (auto* controller = Player ? Player->get_component<engine::ThirdPersonController>() : nullptr)
        controller->jump();
}

// --- helpers ---------------------------------------------------------------------------------------

std::optional<std::string_view> MainGameMaganer::objective(int id, bool lesson) const {
    if (lesson) {
        const LessonEntry* e = class_lesson_MINIgames.lesson(id);
        if (e && e->announced) return e->sentence;
    } else {
        const ErrandEntry* e = class_lesson_MINIgames.errand(id);
        if (e && e->announced) return e->sentence;
    }
    return std::nullopt;
}

std::string_view MainGameMaganer::spoken(int id, bool lesson) const {
    if (lesson) {
        const LessonEntry* e = class_lesson_MINIgames.lesson(id);
        return e ? e->spoken : std::string_view{};
    }
    const ErrandEntry* e = class_lesson_MINIgames.errand(id);
    return e ? e->spoken : std::string_view{};
}

std::string MainGameMaganer::not_built(int task) const {
    const ErrandEntry* e = class_lesson_MINIgames.errand(task);
    return std::string("the ") + (e ? e->name : "errand") + " (task " + std::to_string(task) + ") is not built yet";
}

int MainGameMaganer::selected_player() const { return player_; }

GameObject* MainGameMaganer::destination(int task) const { return at(POS_towdMove, task); }

void MainGameMaganer::aim_arrow(int task) {
    GameObject* child = at(characters, selected_player());
    if (Arrow* arrow = find_arrow(child)) arrow->Target = destination(task);
    // A tap on the arrow or the destination's marker walks there.
    if (auto* tap = child ? child->get_component<engine::TapToGo>() : nullptr) tap->destination = destination(task);
}

void MainGameMaganer::stop_character() {
    if (auto* input = Player ? Player->get_component<engine::ThirdPersonInput>() : nullptr) {
        // Sprint is cleared along with the movement because the callers hide the HUD next, and a
        // sprint button still pressed then might not send its release.
        input->set_sprint(false);
        input->set_move(glm::vec2(0.0f));
    }
}

void MainGameMaganer::release_joystick() {
    // Entry 4 of Object_3dOFF holds the joystick, as entry 0 holds the objective bar; reordering
    // the array in the scene breaks both.
    GameObject* stick = at(Object_3dOFF, 4);
    if (auto* joystick = stick ? stick->get_component<engine::Joystick>() : nullptr) joystick->release();
}

void MainGameMaganer::show_hud(bool shown) {
    // This covers the objective bar in entry 0 too: CLs_1st() takes it down with the rest, and a
    // lesson's TEXTBAR() brings it up again.
    for (auto& o : Object_3dOFF) show(o, shown);
}

}  // namespace game
