/*
 * Builds the popup's object tree and wires it to a PopUpManager on the root canvas. The manager
 * comes first, because it decides whether this copy may live; then come the backdrop, the window,
 * the texts and the buttons, whose references are stored in the manager's fields. Clicks travel
 * back through callbacks that call the manager's handlers. The tree is hidden at the end and waits
 * for the manager to open it.
 */
#include "game/ads/popup_canvas.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/ads/pop_up_manager.h"
#include "game/core/ui_kit.h"

namespace game {
namespace {

namespace kit = ui_kit;

// Rounded faces are drawn at a quarter of their pixel size on the 720p canvas; the uniform scale
// keeps the corners round.
engine::Image* add_button(engine::World& world, const char* name, const char* label, const char* picture,
                          engine::GameObject* parent, glm::vec2 position, glm::vec4 colour,
                          std::function<void()> on_click) {
    // Made on the first call and shared by all the buttons. 220 / 55 and 88 / 22 are both 4, so a
    // corner of 9 shows as 36 canvas units; a button size in another ratio would stretch the
    // corners.
    static const engine::SpriteRef shape = kit::rounded_sprite(55, 22, 9.0f);
    engine::Button* button = kit::add_picture_button(world, name, parent, label, picture, {220.0f, 88.0f}, position,
                                                     colour, std::move(on_click), 40.0f);
    engine::Image* face = button->game_object().get_component<engine::Image>();
    face->sprite = shape;
    return face;
}

}  // namespace

PopUpManager* create_popup_canvas(engine::World& world) {
    engine::Canvas* canvas = engine::create_canvas(world, "PopupCanvas", popup_sort_order);
    engine::GameObject* root = &canvas->game_object();
    auto* manager = root->add_component<PopUpManager>();
    // The manager has tried to claim the single instance by now; if another popup holds it, this
    // copy is destroyed and nothing more may be built on it.
    if (manager->destroyed()) return nullptr;
    canvas->match_width_or_height = 0.5f;
    engine::Ref<PopUpManager> m(manager);
    // Turns a handler such as OKPressed into a click callback. The reference is tested at click
    // time, so a click that comes after the manager has gone does nothing.
    auto bind = [m](void (PopUpManager::*op)()) {
        return [m, op] {
            if (m) (m.get()->*op)();
        };
    };

    // Must stay the root's first child, since OKPressed reaches it as child 0.
    auto* backdrop_rt = engine::create_ui_object(world, "Popup", root);
    backdrop_rt->fill_parent();
    engine::GameObject* backdrop = &backdrop_rt->game_object();
    backdrop->add_component<engine::Image>()->sprite = kit::dim_sprite();  // also keeps taps off the scene below

    auto* window_rt = engine::create_ui_object(world, "Window", backdrop, {800.0f, 460.0f});
    engine::GameObject* window = &window_rt->game_object();
    auto* panel = window->add_component<engine::Image>();
    panel->sprite = kit::rounded_sprite(200, 115, 14.0f);
    panel->colour = colour::butter;

    // The field holds the backdrop, not the root: hiding it leaves the root and its manager
    // active, ready to open again.
    manager->popUpCanvas = engine::Ref<engine::GameObject>(backdrop);
    manager->popUpHeadingText =
        engine::Ref<engine::Text>(kit::add_text(world, "Heading", window, "", {740.0f, 70.0f}, {0.0f, 165.0f}, 48.0f));
    manager->popUpMessageText = engine::Ref<engine::Text>(
        kit::add_text(world, "Message", window, "", {720.0f, 190.0f}, {0.0f, 25.0f}, 34.0f, colour::ink, false));

    const glm::vec4 green = colour::yes_green, red = colour::no_red, orange(1.0f, 0.62f, 0.2f, 1.0f),
                    blue(0.25f, 0.6f, 0.95f, 1.0f);
    // The three sets share one row and overlap, OK and Later both at x 0, which works because open
    // shows a single set at a time. The rating buttons, 220 wide at -245, 0 and 245, leave gaps of
    // 25 and end at 355, inside the window's half width of 400.
    const float row = -150.0f;
    auto ref = [](engine::Image* i) { return engine::Ref<engine::Image>(i); };
    manager->okButton = ref(add_button(world, "OkButton", "OK", kit::picture::ok, window, {0.0f, row}, blue, bind(&PopUpManager::OKPressed)));
    manager->appQuitYesButton =
        ref(add_button(world, "QuitYesButton", "Yes", kit::picture::yes, window, {-140.0f, row}, green, bind(&PopUpManager::quitGame)));
    manager->appQuitNoButton =
        ref(add_button(world, "QuitNoButton", "No", kit::picture::no, window, {140.0f, row}, red, bind(&PopUpManager::appQuitNoPressed)));
    manager->rateYesButton = ref(
        add_button(world, "RateYesButton", "Yes", kit::picture::yes, window, {-245.0f, row}, green, bind(&PopUpManager::RatingYesPressed)));
    manager->rateLaterButton = ref(
        add_button(world, "RateLaterButton", "Later", kit::picture::later, window, {0.0f, row}, orange, bind(&PopUpManager::RatingLaterPressed)));
    manager->rateNeverButton = ref(
        add_button(world, "RateNeverButton", "Never", kit::picture::never, window, {245.0f, row}, red, bind(&PopUpManager::RatingNeverPressed)));

    // Only the backdrop is switched off; the buttons under it stay active until open picks the set
    // for its kind.
    backdrop->set_active(false);
    return manager;
}

}  // namespace game
