#pragma once
// What a child sees on the screen, read from the world without touching it: the texts and buttons
// of the screen UI with their places, the objective bar's sentence, the on-screen joystick, and
// whether the 3D school (follow camera) or the 2D classroom is showing.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_query.h"

namespace engine {
class Joystick;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace autopilot {

struct TextOnScreen {
    engine::Ref<engine::Text> text;
    std::string content;
    engine::Rect screen_rect;
};

// Non-empty texts that are drawn (enabled, not faded out, at least partly on screen), bottom first.
std::vector<TextOnScreen> visible_texts(engine::World& world);

// Whether a drawn text contains `part`, ignoring case.
bool text_shown(engine::World& world, std::string_view part);

// Buttons a tap can press (see engine::find_buttons), labels as shown.
std::vector<engine::ButtonOnScreen> visible_buttons(engine::World& world);

// The reachable button whose label matches, ignoring case and surrounding spaces; null if none.
const engine::ButtonOnScreen* button_labelled(const std::vector<engine::ButtonOnScreen>& buttons,
                                              std::string_view label);

// The objective bar's sentence while the bar is shown, else "".
std::string objective_text(engine::World& world);

// The on-screen stick while it is shown and a press at its centre would reach it, else null.
engine::Joystick* shown_joystick(engine::World& world);
// Where a press takes the stick, and where to drag to push it by `axes` (x right, y up, each -1..1).
struct JoystickPlace {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;  // pixels
    glm::vec2 point_for(glm::vec2 axes) const { return centre + glm::vec2(axes.x, -axes.y) * radius; }
};
JoystickPlace joystick_place(const engine::Joystick& joystick);

enum class View { Other, School, Classroom };
// School: an enabled follow camera on an active object; Classroom: the school scene's classroom
// camera is shown instead.
View current_view(engine::World& world);

}  // namespace autopilot
