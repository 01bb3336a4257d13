/*
 * Turns pointer events into a held flag, a tint and an on_click call. A press sets held_ only
 * while the button is interactable, and a release or disabling clears it. Interactability is asked
 * again at the click, so switching it off mid-press stops the call.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"

namespace engine {

bool Button::is_interactable() const { return interactable && CanvasGroup::effective(game_object()).interactable; }

bool Button::pressed() const {
    if (!held_ || !is_active_and_enabled()) return false;
    const RectTransform* rt = game_object().get_component<RectTransform>();
    // Uses the current position, so sliding off and back changes the tint while held_ stays set.
    const Input* input = world().find_service<Input>();
    return rt && input && rt->contains_screen_point(input->pointer_position());
}

glm::vec4 Button::tint() const {
    if (!is_interactable()) return disabled_colour;
    return pressed() ? pressed_colour : normal_colour;
}

void Button::on_enable() { world().service<ScreenTree>().add(*this, ScreenRole::Button); }

void Button::on_disable() {
    // A disabled button gets no pointer up, so the flag would otherwise survive until it is
    // enabled again.
    held_ = false;
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

void Button::on_pointer_down(const PointerEvent&) { held_ = is_interactable(); }

void Button::on_pointer_up(const PointerEvent&) { held_ = false; }

void Button::on_pointer_click(const PointerEvent&) {
    if (is_interactable()) on_click.invoke();
}

}  // namespace engine
