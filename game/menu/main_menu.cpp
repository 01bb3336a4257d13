/*
 * Runs the menu by switching whole panels on and off: the main panel leads to the character
 * carousel, that to the level list, and that through a loading break to the school scene. Button
 * handlers act at once, while anything that has to wait (a loading break, the shaking lock, the
 * passing message) runs as a sequence. Preferences hold the chosen friend, the chosen level and
 * how many levels are done, and the panels are refreshed from them as they open. Scene references
 * may be unset; the helpers skip those.
 */
#include "game/menu/main_menu.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/cross_promo.h"
#include "game/ads/pop_up_manager.h"
#include "game/ads/rating.h"
#include "game/core/child_model.h"
#include "game/core/praise.h"
#include "game/core/saved_state.h"
#include "game/core/scene_ids.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_kit.h"
#include "game/core/voice.h"
#include "game/menu/fill_over_time.h"
#include "game/menu/shine_effect.h"

namespace game {
namespace {

void show(const MainMENU::ObjectRef& o, bool shown) {
    if (o) o->set_active(shown);
}

bool shown(const MainMENU::ObjectRef& o) { return o && o->active_self(); }

// Null while no manager exists, so callers test the result each time and the menu works without
// ads.
AdsInappManager* ads() { return AdsInappManager::instance.get(); }

// The ads of a loading break, between its two waits.
void show_break_ads() {
    if (AdsInappManager* a = ads()) {
        a->ShowMREC(AdBreak::Loading);
        a->ShowInterstitial();
    }
}

// The loading bar moves all through a loading break: over the two waits of the break it fills up
// to kBarBeforeLoad, a scene load takes it on to kBarLoaded with the load's progress, and the last
// wait before the new scene shows fills it.
constexpr double kBreakWait = 1.5;
constexpr float kBarBeforeLoad = 0.6f;
constexpr float kBarLoaded = 0.9f;
// LoadingNextScene compares the load's progress with this exactly, and divides by it to turn
// progress into a share of the bar.
constexpr float kLoadReady = 0.9f;
constexpr float kLockedMessageFontSize = 48.0f;  // an asynchronous load's progress while it waits for activation

// Moves the bar to `target` over `seconds` of game time (at once when 0).
void move_bar(const engine::Ref<engine::Image>& bar, float target, double seconds) {
    if (bar) fill_over_time(*bar.get()).fill_to(target, seconds);
}

void small_click(engine::World& world) {
    if (SoundManager* s = SoundManager::find(world)) s->smallBTNS_fun();
}

void set_shine(engine::GameObject& button, bool on) {
    if (auto* shine = button.get_component<ShineEffect>()) shine->set_enabled(on);
}

}  // namespace

// The first controller to wake becomes the instance. A start value of 1 shows the main panel at
// once; 0 is turned into 1 here and leaves the panel hidden until the start-up bar in update is
// full. Whoever sets loodingStartCHK from the same key must therefore read it before this runs.
void MainMENU::awake() {
    if (!instance) instance = engine::Ref<MainMENU>(this);
    auto& prefs = world().service<engine::PreferencesStore>();
    const int start = prefs.get_int(keys::Start);
    if (start == 1) show(BGMENU, true);
    else if (start == 0) prefs.set_int(keys::Start, 1);
    // The marker lets the full volumes be written once; without it each visit to the menu would
    // undo the player's own settings.
    if (prefs.get_int(keys::StartValue) != 1) {
        prefs.set_int(keys::StartValue, 1);
        prefs.set_float(keys::SoundVol, 1.0f);
        prefs.set_float(keys::MusicVol, 1.0f);
    }
    if (AdsInappManager* a = ads()) {
        a->ShowBanner();
        a->HideMREC();
    }
}

void MainMENU::on_destroy() {
    // A second controller going away must not clear the reference to the first.
    if (instance.get() == this) instance.reset();
}

void MainMENU::update() {
    // The start-up bar runs at 0.4 a second up to half and 0.16 after it, so it takes about 1.25 +
    // 3.1 = 4.4 seconds. The panels change on the update after the one that filled it, and the bar
    // is emptied for its next use.
    if (loodingStartCHK && LOginbAR) {
        const float f = LOginbAR->fill_amount();
        if (f < 1.0f) {
            LOginbAR->set_fill_amount(f + world().time().delta * (f < 0.5f ? 0.2f : 0.08f) * 2.0f);
        } else {
            show(loading, false);
            show(BGMENU, true);
            loodingStartCHK = false;
            LOginbAR->set_fill_amount(0.0f);
        }
    }

    // The back key steps back one screen; only the main panel asks whether to quit. A popup or panel
    // over the menu has taken the key before this reads it (BackKey).
    if (world().service<engine::Input>().back_pressed()) {
        // One press takes one step, since the first panel found shown ends the search. With none
        // of the three shown, as under the start-up bar, the key does nothing.
        if (shown(BGMENU)) {
            quitButtonPressed();
        } else if (shown(Select_level)) {
            Select_levelTOBACK();
        } else if (shown(characterSelectionPanel)) {
            CharacterSelectionTOBACK();
        }
    }
}

void MainMENU::PLAY() {
    start_sequence(TOPLAY());
    if (SoundManager* s = SoundManager::find(world())) s->buttonplay_fun();
    CrossPromo::HideCrossPromotionIcon();
}

// The break before the carousel: the bar fills over both waits, 2 x 1.5 = 3 seconds, with the ads
// asked for halfway. The main panel stays active under the loading panel until the second wait is
// over.
engine::Sequence MainMENU::TOPLAY() {
    show(loading, true);
    move_bar(LOginbAR, 0.0f, 0.0);
    move_bar(LOginbAR, 1.0f, 2.0 * kBreakWait);
    co_await engine::wait_seconds(kBreakWait);
    show_break_ads();
    co_await engine::wait_seconds(kBreakWait);
    show(BGMENU, false);
    if (AdsInappManager* a = ads()) a->HideMREC();
    show(loading, false);
    show(library, true);
    show(characterSelectionPanel, true);
    // Set before GetCharacter, which uses it up: this opening says the carousel's title, later
    // turns say just the name.
    introduce_ = true;
    GetCharacter(world().service<engine::PreferencesStore>().get_int(keys::SelectedPlayer));
}

void MainMENU::NextCharacter() {
    if (characters.empty()) return;
    // Wraps round: with four friends, index 3 goes on to 0, and PreviousCharacter takes 0 back to
    // 3.
    GetCharacter(characterIndex + 1 >= static_cast<int>(characters.size()) ? 0 : characterIndex + 1);
}

void MainMENU::PreviousCharacter() {
    if (characters.empty()) return;
    GetCharacter(characterIndex - 1 < 0 ? static_cast<int>(characters.size()) - 1 : characterIndex - 1);
}

// The one place that changes the friend shown, so model, dots, name and speech stay in step. The
// index may come from preferences, so one out of range is logged and replaced by 0; with no
// friends at all nothing changes.
void MainMENU::GetCharacter(int index) {
    if (characters.empty()) return;
    if (index < 0 || index >= static_cast<int>(characters.size())) {
        engine::log_error("MainMENU: no character " + std::to_string(index) + ", showing the first");
        index = 0;
    }
    characterIndex = index;
    // All are hidden first, so whichever friend was shown before needs no tracking.
    for (const ObjectRef& c : characters) show(c, false);
    show(characters[static_cast<std::size_t>(index)], true);
    for (std::size_t i = 0; i < pageDots.size(); ++i) {
        engine::GameObject* dot = pageDots[i].get();
        if (!dot) continue;
        const bool lit = static_cast<int>(i) == index;
        if (auto* image = dot->get_component<engine::Image>()) image->colour = lit ? colour::ink : colour::white;
        if (auto* a = dot->get_component<engine::Accessible>()) a->selected = lit;
    }
    show(selectButton, true);
    // The name as shown, a sentence of its own; as the carousel opens, after its title.
    std::string words;
    if (introduce_ && characterSelectionPanel)
        if (engine::GameObject* title = characterSelectionPanel->find_child("Banner"))
            if (auto* text = title->get_component_in_children<engine::Text>(false)) words = spoken_words(text->text) + ". ";
    // Cleared even when no title was found, so that a later turn of the carousel does not say it.
    introduce_ = false;
    if (engine::Text* name = characterName ? characterName->get_component<engine::Text>() : nullptr) {
        name->text = character_looks()[static_cast<std::size_t>(index) % character_looks().size()].name;
        words += name->text + ".";
    }
    say(world(), words);
}

// Turning the carousel saves nothing; the friend is stored here, once Select is pressed. The locks
// and the paging hints are brought up to date each time the list opens.
void MainMENU::GotoLevelSelection() {
    show(BGMENU, false);
    show(library, false);
    show(characterSelectionPanel, false);
    show(Select_level, true);
    CheckLocking();
    Select_levelSCROLL();
    auto& prefs = world().service<engine::PreferencesStore>();
    prefs.set_int(keys::SelectedPlayer, characterIndex);
    prefs.set_int(keys::FromNext, 0);
}

// The saved count is also the zero-based index of the newest open level. With 3 saved, levels 1 to
// 4 are open, 1 to 3 carry stars, 4 shines, and from 5 on they show the locked face.
void MainMENU::CheckLocking() {
    const int level_lock = saved_level_lock(world().service<engine::PreferencesStore>());
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        engine::GameObject* b = levelButtons[i].get();
        if (!b) continue;
        const bool open = static_cast<int>(i) <= level_lock;
        // A locked button still takes a tap, to say which level opens it; it reads as not enabled.
        if (auto* button = b->get_component<engine::Button>()) button->interactable = true;
        if (auto* a = b->get_component<engine::Accessible>()) a->enabled = open;
        if (auto* image = b->get_component<engine::Image>()) image->sprite = open ? Unlock_button : lock_button;
        if (b->child_count() > 0) {
            b->child(0)->set_active(open);
            // A star marks a level done: "LevelLock" counts the levels completed, in order.
            if (engine::GameObject* star = b->child(0)->find_child("Picture"))
                star->set_active(static_cast<int>(i) < level_lock);
        }
        // Every shine goes off here and one comes on after the loop, so the level that was newest
        // before does not keep its own.
        set_shine(*b, false);
    }
    // The newest open level shines; with every level done ("LevelLock" 20) none does.
    if (level_lock >= 0 && level_lock < static_cast<int>(levelButtons.size()))
        if (engine::GameObject* newest = levelButtons[static_cast<std::size_t>(level_lock)].get()) set_shine(*newest, true);
    // The level chosen before is ringed again, while it is open.
    const int chosen = world().service<engine::PreferencesStore>().get_int(keys::SelectedLevel);
    // The saved level counts from 1 and the lock from 0, hence the minus one. A saved 5 with a
    // lock of 3 fails, as 4 is above 3, and 0 is passed, which rings nothing; so does a level
    // never chosen, read as 0.
    ShowChosenLevel(chosen >= 1 && chosen - 1 <= level_lock ? chosen : 0);
}

void MainMENU::ShowChosenLevel(int level) {
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        engine::GameObject* b = levelButtons[i].get();
        if (!b) continue;
        const bool chosen = static_cast<int>(i) + 1 == level;
        if (b->child_count() > 1) b->child(1)->set_active(chosen);
        if (auto* a = b->get_component<engine::Accessible>()) a->selected = chosen;
    }
}

// Level `a` counts from 1. With a lock of 3, a tap on level 6 gives 5 > 3 and is passed on as
// LockedLevel(6, 4), leaving the earlier choice saved and ringed. An open level is saved, ringed
// and brings up the Start button.
void MainMENU::LEVEL_SELECTion(int a) {
    small_click(world());
    const int level_lock = saved_level_lock(world().service<engine::PreferencesStore>());
    if (a - 1 > level_lock) {
        LockedLevel(a, level_lock + 1);
        return;
    }
    world().service<engine::PreferencesStore>().set_int(keys::SelectedLevel, a);
    flush(world());
    ShowChosenLevel(a);
    if (!shown(StartGamebtn)) show(StartGamebtn, true);
    // The number the button says, as the screen tree reads it (a locked one hides it under a padlock).
    if (a >= 1 && a <= static_cast<int>(levelButtons.size()))
        if (engine::GameObject* b = levelButtons[static_cast<std::size_t>(a - 1)].get())
            if (auto* mark = b->get_component<engine::Accessible>()) {
                int number = 0;
                const auto [end, error] = std::from_chars(mark->label.data(), mark->label.data() + mark->label.size(), number);
                // The whole label has to be a number: "12" is spoken, while "12a" stops short of
                // the end and an empty label gives an error, and both stay silent.
                if (error == std::errc() && end == mark->label.data() + mark->label.size())
                    say(world(), "Level " + number_words(number) + ".");
            }
}

void MainMENU::LockedLevel(int level, int to_finish) {
    if (level >= 1 && level <= static_cast<int>(levelButtons.size())) {
        // A shake stopped midway would leave its button tilted, and the new shake may be on
        // another one, so every button is set upright before it starts.
        if (lock_shake_ && is_sequence_running(lock_shake_)) stop_sequence(lock_shake_);
        for (const ObjectRef& b : levelButtons)
            if (b) b->transform().set_local_euler_angles(glm::vec3(0.0f));
        lock_shake_ = start_sequence(ShakeLock(levelButtons[static_cast<std::size_t>(level - 1)]));
    }
    const std::string words = "Finish level " + std::to_string(to_finish) + " first";
    // The earlier message has to be stopped, or its timer would put the title back too soon: a
    // second tap after 2 seconds would be readable for only half a second.
    if (lock_message_ && is_sequence_running(lock_message_)) stop_sequence(lock_message_);
    lock_message_ = start_sequence(ShowLockedMessage(words));
    say(world(), words + ".");
}

// Holds its own reference to the button and looks it up again every frame, so it ends quietly if
// the button is destroyed between frames.
engine::Sequence MainMENU::ShakeLock(ObjectRef button) {
    // A head shake: three swings that die away.
    constexpr double kSeconds = 0.6, kDegrees = 14.0;
    const double begun = world().time().time;
    for (;;) {
        engine::GameObject* b = button.get();
        if (!b) co_return;
        const double t = (world().time().time - begun) / kSeconds;
        // Six pi over the run makes three full swings, and the factor 1 - t shrinks them to
        // nothing. The first peak, at t = 1/12, is 14 x 11/12, about 12.8 degrees.
        const double swing = t < 1.0 ? std::sin(t * 6.0 * std::numbers::pi) * (1.0 - t) * kDegrees : 0.0;
        b->transform().set_local_euler_angles({0.0f, 0.0f, static_cast<float>(swing)});
        // Tested after the angle is set, so the last pass writes a zero swing and the button ends
        // upright however late the frame comes.
        if (t >= 1.0) co_return;
        co_await engine::next_frame();
    }
}

// The words are taken by value because the sequence outlives the call that started it. The title
// is restored from the fields kept by the builder, not from what it showed on entry, so a message
// started over another one still ends with the proper title.
engine::Sequence MainMENU::ShowLockedMessage(std::string words) {
    // Long enough to read out, or to hear.
    constexpr double kSeconds = 2.5;
    engine::Ref<engine::Text> title = levelTitle;
    if (!title) co_return;
    title->text = std::move(words);
    title->colour = colour::berry;
    title->font_size = std::min(levelTitleSize, kLockedMessageFontSize);  // "Finish level 20 first" keeps clear of Back
    co_await engine::wait_seconds(kSeconds);
    // The title may have been destroyed during the wait, so it is tested again.
    if (!title) co_return;
    title->text = levelTitleWords;
    title->colour = levelTitleColour;
    title->font_size = levelTitleSize;
}

void MainMENU::Select_levelSCROLL() {
    if (!ScrollbarSelect_level || !ScrollbarSelect_level_arrow) return;
    auto* bar = ScrollbarSelect_level->get_component<engine::Scrollbar>();
    engine::GameObject* arrows = ScrollbarSelect_level_arrow.get();
    if (!bar || arrows->child_count() < 2) return;
    // A hint shows while the list can move its way (a hair's slack for a drag that stops short).
    const float v = bar->value();
    // At 0 just the ">" hint shows, at 1 just "<", and in between both. Child order decides which
    // is which.
    arrows->child(0)->set_active(v < 0.99f);
    arrows->child(1)->set_active(v > 0.01f);
}

namespace {

void page_levels(const MainMENU::ObjectRef& track, float step) {
    if (!track) return;
    // Clamped so that a page near the end stops there: from 0.8, a step of 0.4 gives 1.0.
    if (auto* bar = track->get_component<engine::Scrollbar>()) bar->set_value(std::clamp(bar->value() + step, 0.0f, 1.0f));
}

}  // namespace

// The hints are refreshed directly after paging, so they are right without relying on a listener
// on the bar.
void MainMENU::ScrollLevelsOn() {
    small_click(world());
    page_levels(ScrollbarSelect_level, levelPage);
    Select_levelSCROLL();
}

void MainMENU::ScrollLevelsBack() {
    small_click(world());
    page_levels(ScrollbarSelect_level, -levelPage);
    Select_levelSCROLL();
}

void MainMENU::Select_levelTOBACK() {
    small_click(world());
    show(Select_level, false);
    show(library, true);
    show(characterSelectionPanel, true);
    // Brings back the friend last shown and says the name again, without the carousel's title.
    GetCharacter(characterIndex);
    if (AdsInappManager* a = ads()) a->ShowBanner();
}

void MainMENU::CharacterSelectionTOBACK() {
    small_click(world());
    show(library, false);
    show(characterSelectionPanel, false);
    show(BGMENU, true);
    if (AdsInappManager* a = ads()) a->ShowBanner();
}

void MainMENU::toStartGame() {
    small_click(world());
    if (AdsInappManager* a = ads()) a->ShowBanner();
    start_sequence(LoadingNextScene());
}

// Plays the same ad break as TOPLAY but fills the bar only to 0.6, leaving the rest to the real
// load. The load is held in a member, so it lives on through the waits.
engine::Sequence MainMENU::LoadingNextScene() {
    show(Select_level, false);
    show(loading, true);
    move_bar(LOginbAR, 0.0f, 0.0);
    move_bar(LOginbAR, kBarBeforeLoad, 2.0 * kBreakWait);
    co_await engine::wait_seconds(kBreakWait);
    show_break_ads();
    co_await engine::wait_seconds(kBreakWait);
    if (AdsInappManager* a = ads()) a->HideBanner();
    GoTonextScene = world().scenes().load_async(scene::School);
    // Holds the new scene back once it is loaded; otherwise it could appear before the bar is
    // full. It is let in below after the last second of filling.
    GoTonextScene->allow_scene_activation = false;
    while (!GoTonextScene->is_done()) {
        const float progress = GoTonextScene->progress();
        if (progress == kLoadReady) {  // ready, waiting for activation
            constexpr double kActivationWait = 1.0;
            move_bar(LOginbAR, 1.0f, kActivationWait);
            co_await engine::wait_seconds(kActivationWait);
            GoTonextScene->allow_scene_activation = true;
        } else {
            // Maps the load's 0 to 0.9 onto the bar's 0.6 to 0.9: a progress of 0.45 gives 0.6 +
            // 0.3 x 0.5 = 0.75. Set at once, since the load itself sets the pace.
            move_bar(LOginbAR, kBarBeforeLoad + (kBarLoaded - kBarBeforeLoad) * progress / kLoadReady, 0.0);
        }
        co_await engine::next_frame();
    }
}

void MainMENU::Setting() {
    small_click(world());
    // The object found by name is a holder; its first child is what gets switched on. If there is
    // no such object or child, the tap still clicks and asks for the ad.
    if (engine::GameObject* settings = world().find("Setting__"))
        if (settings->child_count() > 0) settings->child(0)->set_active(true);
    if (AdsInappManager* a = ads()) a->ShowMREC();
}

void MainMENU::Rate_us() {
    small_click(world());
    if (Rating* r = Rating::instance.get()) r->OpenRateus();
}

void MainMENU::More() {
    small_click(world());
    if (auto* a = world().find_object_of_type<AdsInappManager>()) a->MoreGames();
}

void MainMENU::privacy_policy() {
    small_click(world());
    if (auto* a = world().find_object_of_type<AdsInappManager>()) a->PrivacyPolicy();
}

// Shared by the Quit button and the back key. It quits nothing itself, only asks the popup manager
// to put the question, and does no more than click if that manager is not found.
void MainMENU::quitButtonPressed() {
    small_click(world());
    if (engine::GameObject* popup = world().find("PopupCanvas"))
        if (auto* manager = popup->get_component<PopUpManager>()) manager->displayApplicationQuitPopup();
}

}  // namespace game
