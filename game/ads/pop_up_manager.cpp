/*
 * Runs one window that serves as plain message, quit question and rating request. The display
 * methods all go through open, which records the kind, switches the buttons, shows the canvas,
 * speaks if it is a message and brings up the rectangle ad. The button handlers undo this through
 * close, except quitGame, which does the hiding itself after requesting the exit scene. The
 * recorded kind also decides what the back key does while the window is up.
 */
#include "game/ads/pop_up_manager.h"

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/popup_canvas.h"
#include "game/core/saved_state.h"
#include "game/core/scene_ids.h"
#include "game/core/voice.h"

namespace game {
namespace {

void set_shown(const engine::Ref<engine::Image>& button, bool shown) {
    if (button) button->game_object().set_active(shown);
}

void set_text(const engine::Ref<engine::Text>& text, const char* s) {
    if (text) text->text = s;
}

}  // namespace

void PopUpManager::awake() {
    engine::claim_single_instance(instance, *this);
    // A copy that loses the claim is already destroyed here; going on would register a back key
    // layer for a popup that never shows.
    if (destroyed()) return;
    engine::Ref<PopUpManager> self(this);
    back_.add(
        world(), popup_sort_order, [self] { return self && self->popUpCanvas && self->popUpCanvas->active_self(); },
        [self] {
            if (!self) return;
            switch (self->kind_) {
                case Kind::Message: self->OKPressed(); break;
                case Kind::Quit: self->appQuitNoPressed(); break;
                case Kind::Rating: self->RatingLaterPressed(); break;
            }
        });
}

void PopUpManager::on_destroy() {
    engine::release_single_instance(instance, *this);
    back_.reset();
}

// Every button is set on each call, so going from Quit straight to Rating turns Yes and No off and
// the three rating buttons on without a close in between.
void PopUpManager::open(Kind kind, std::string_view spoken) {
    kind_ = kind;
    set_shown(okButton, kind == Kind::Message);
    set_shown(appQuitYesButton, kind == Kind::Quit);
    set_shown(appQuitNoButton, kind == Kind::Quit);
    set_shown(rateYesButton, kind == Kind::Rating);
    set_shown(rateLaterButton, kind == Kind::Rating);
    set_shown(rateNeverButton, kind == Kind::Rating);
    if (popUpCanvas) popUpCanvas->set_active(true);
    // The rating and quit questions are for the parent: the child hears only the messages meant for it.
    if (kind == Kind::Message) {
        // With nothing given to speak, as from DisplayPopUp, the voice reads the message label, so
        // its text must be set before opening.
        if (!spoken.empty())
            say(world(), spoken);
        else if (popUpMessageText)
            say_shown(world(), popUpMessageText->text);
    }
    if (AdsInappManager::instance) AdsInappManager::instance->ShowMREC();
}

void PopUpManager::close() {
    if (popUpCanvas) popUpCanvas->set_active(false);
    if (AdsInappManager::instance) AdsInappManager::instance->HideMREC();
}

void PopUpManager::DisplayPopUp() { open(Kind::Message); }

void PopUpManager::DisplayPopUpSaying(std::string_view spoken) { open(Kind::Message, spoken); }

void PopUpManager::OKPressed() {
    // In the canvas built by create_popup_canvas child 0 is the "Popup" backdrop, so that is what
    // gets the white tint; the count check covers an object without children.
    if (game_object().child_count() > 0)
        if (auto* g = game_object().child(0)->get_component<engine::Graphic>()) g->colour = glm::vec4(1.0f);
    close();
}

void PopUpManager::displayApplicationQuitPopup() {
    set_text(popUpHeadingText, "Alert");
    set_text(popUpMessageText, "Are you sure you want to quit this game?");
    open(Kind::Quit);
}

void PopUpManager::quitGame() {
    world().scenes().load(scene::Exit);
    if (AdsInappManager::instance) AdsInappManager::instance->HideMREC();
    if (popUpCanvas) popUpCanvas->set_active(false);
}

void PopUpManager::showRatingPopup() {
    set_text(popUpHeadingText, "RATE THIS GAME");
    set_text(popUpMessageText, "How do you like this game? Help others by rating it on the AppStore");
    open(Kind::Rating);
}

void PopUpManager::RatingYesPressed() { close(); }

void PopUpManager::RatingNeverPressed() {
    // The refusal is written and flushed before the popup closes, so it does not wait for some
    // later save.
    world().service<engine::PreferencesStore>().set_int(keys::NeverRate, 1);
    flush(world());
    close();
}

void PopUpManager::appQuitNoPressed() { close(); }

void PopUpManager::RatingLaterPressed() { close(); }

}  // namespace game
