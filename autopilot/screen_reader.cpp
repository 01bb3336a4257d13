#include "autopilot/screen_reader.h"

#include <algorithm>
#include <cctype>

#include "engine/camera/camera.h"
#include "engine/character/follow_camera.h"
#include "engine/character/joystick.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/school/main_game_maganer.h"
#include "game/text/typewriter_text.h"

namespace autopilot {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool same_label(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

game::MainGameMaganer* controller(engine::World& world) {
    if (game::MainGameMaganer* m = game::MainGameMaganer::Instance.get()) return m;
    engine::GameObject* o = world.find("MainGameMaganer");
    return o ? o->get_component<game::MainGameMaganer>() : nullptr;
}

bool shown(const engine::GameObject* o) { return o && !o->destroyed() && o->active_in_hierarchy(); }

}  // namespace

std::vector<TextOnScreen> visible_texts(engine::World& world) {
    std::vector<TextOnScreen> out;
    const engine::Rect screen{glm::vec2(0.0f), world.service<engine::Screen>().size};
    engine::for_each_graphic_in_draw_order(world, [&](const engine::GraphicDraw& d) {
        const auto* t = dynamic_cast<const engine::Text*>(d.graphic);
        if (!t || trimmed(t->text).empty() || d.alpha * t->color.a <= 0.0f) return;
        if (!d.screen_rect.overlaps(screen)) return;
        out.push_back({engine::Ref<engine::Text>(const_cast<engine::Text*>(t)), t->text, d.screen_rect});
    });
    return out;
}

bool text_shown(engine::World& world, std::string_view part) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return out;
    };
    const std::string wanted = lower(part);
    for (const TextOnScreen& t : visible_texts(world))
        if (lower(t.content).find(wanted) != std::string::npos) return true;
    return false;
}

std::vector<engine::ButtonOnScreen> visible_buttons(engine::World& world) { return engine::find_buttons(world); }

const engine::ButtonOnScreen* button_labelled(const std::vector<engine::ButtonOnScreen>& buttons,
                                              std::string_view label) {
    for (const engine::ButtonOnScreen& b : buttons)
        if (b.reachable && same_label(b.label, label)) return &b;
    return nullptr;
}

std::string objective_text(engine::World& world) {
    game::MainGameMaganer* m = controller(world);
    if (!m || m->Object_3dOFF.empty()) return "";
    engine::GameObject* bar = m->Object_3dOFF[0].get();
    if (!shown(bar)) return "";
    if (auto* tw = bar->get_component<game::TypewriterText>())
        if (engine::Text* t = tw->TypewriterDisplayText.get()) return t->text;
    const engine::Text* t = bar->get_component_in_children<engine::Text>();
    return t ? t->text : "";
}

engine::Joystick* shown_joystick(engine::World& world) {
    for (engine::Joystick* j : world.find_objects_of_type<engine::Joystick>()) {
        if (!j->is_active_and_enabled()) continue;
        const JoystickPlace place = joystick_place(*j);
        if (!(place.radius > 0.0f)) continue;
        const engine::Rect screen{glm::vec2(0.0f), world.service<engine::Screen>().size};
        if (!screen.contains(place.centre)) continue;
        engine::GameObject* top = engine::raycast_top(world, place.centre);
        if (top && engine::handler_object<engine::PointerDownHandler>(top) == &j->game_object()) return j;
    }
    return nullptr;
}

JoystickPlace joystick_place(const engine::Joystick& joystick) {
    const engine::RectTransform* base = joystick.base.get();
    if (!base) base = joystick.game_object().get_component<engine::RectTransform>();
    if (!base) return {};
    const glm::vec2 centre = base->rect().center();
    const float r = joystick.radius > 0.0f ? joystick.radius : 0.5f * std::min(base->size().x, base->size().y);
    JoystickPlace place;
    place.centre = base->local_to_screen(centre);
    place.radius = glm::length(base->local_to_screen(centre + glm::vec2(r, 0.0f)) - place.centre);
    return place;
}

View current_view(engine::World& world) {
    if (game::MainGameMaganer* m = controller(world)) {
        if (shown(m->_CAMERA[1].get())) return View::Classroom;
        if (shown(m->_CAMERA[0].get())) return View::School;
    }
    for (engine::FollowCamera* f : world.find_objects_of_type<engine::FollowCamera>())
        if (f->is_active_and_enabled()) return View::School;
    return View::Other;
}

}  // namespace autopilot
