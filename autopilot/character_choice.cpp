#include "autopilot/character_choice.h"

#include <string>

#include "autopilot/screen_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/menu/main_menu.h"

namespace autopilot {
namespace {

game::MainMENU* menu_of(engine::World& world) {
    if (game::MainMENU* m = game::MainMENU::instance.get(); m && m->is_active_and_enabled()) return m;
    game::MainMENU* m = world.find_object_of_type<game::MainMENU>();
    return m && m->is_active_and_enabled() ? m : nullptr;
}

}  // namespace

std::optional<Carousel> read_carousel(engine::World& world) {
    const auto buttons = visible_buttons(world);
    if (!button_labelled(buttons, "Select")) return std::nullopt;
    game::MainMENU* menu = menu_of(world);
    if (!menu || menu->characters.empty()) return std::nullopt;
    Carousel c;
    c.count = static_cast<int>(menu->characters.size());
    for (int i = 0; i < c.count; ++i)
        if (engine::GameObject* model = menu->characters[static_cast<std::size_t>(i)].get();
            model && model->active_in_hierarchy())
            c.shown = i;
    return c;
}

bool CharacterChoice::applies(engine::World& world) { return read_carousel(world).has_value(); }

void CharacterChoice::act(Context& c) {
    const auto carousel = read_carousel(c.world);
    if (!carousel) return;
    if ((wait_ -= c.dt) > 0.0f) return;

    const char* label = "Select";
    if (const auto wanted = c.wishes.character; wanted && carousel->shown >= 0 && *wanted != carousel->shown) {
        if (*wanted < 0 || *wanted >= carousel->count) {
            if (!warned_)
                engine::log_error("autopilot: there is no character " + std::to_string(*wanted) + " (0 to " +
                                  std::to_string(carousel->count - 1) + "); taking the one shown");
            warned_ = true;
        } else {
            const int forward = (*wanted - carousel->shown + carousel->count) % carousel->count;
            label = forward <= carousel->count - forward ? ">" : "<";
        }
    }
    const auto buttons = visible_buttons(c.world);
    if (const engine::ButtonOnScreen* b = button_labelled(buttons, label)) {
        c.hand.tap(b->center);
        wait_ = look_seconds;
    }
}

}  // namespace autopilot
