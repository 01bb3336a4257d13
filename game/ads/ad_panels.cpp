/*
 * Builds the ad manager's loading card and its no-ad notice from code, and animates the loading
 * card. create_ad_panels() puts a canvas on the manager's object, builds both panels hidden
 * beneath it and stores them in the manager, which later only switches them on and off. The
 * movement comes from BouncingDots components on the bus and on the row of dots.
 */
#include "game/ads/ad_panels.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/sprite.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/core/ui_kit.h"

namespace game {
namespace {

namespace kit = ui_kit;

engine::GameObject* add_object(engine::World& world, const char* name, engine::GameObject* parent, glm::vec2 size,
                               glm::vec2 position) {
    return &engine::create_ui_object(world, name, parent, size, position)->game_object();
}

engine::Image* add_picture(engine::World& world, const char* name, engine::GameObject* parent, const char* emoji,
                           glm::vec2 size, glm::vec2 position) {
    engine::Image* image =
        kit::put_image(*add_object(world, name, parent, size, position), engine::named_sprite(emoji), colour::white, false);
    image->preserve_aspect = true;
    return image;
}

// A small card at the top of the screen, clear of the panels below it (a level's end, a pause),
// which keep their buttons.
engine::GameObject* build_loading_panel(engine::World& world, engine::GameObject* root) {
    // Anchors and pivot both sit at the top centre, so the offset of -4 leaves the card four units
    // below the screen's top edge.
    engine::GameObject* panel = add_object(world, "LoadingAdPanel", root, {400.0f, 76.0f}, {0.0f, -4.0f});
    auto* rt = panel->get_component<engine::RectTransform>();
    rt->set_anchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->pivot = {0.5f, 1.0f};
    kit::put_image(*panel, kit::rounded_sprite(100, 19, 9.0f), colour::sun, false);  // a sunny frame
    kit::mark(*panel, engine::ScreenRole::Panel, "ad loading");
    // The inner card is 12 units smaller each way than the panel behind it, which leaves a frame 6
    // units wide on all sides.
    engine::GameObject* card = add_object(world, "Card", panel, {388.0f, 64.0f}, {0.0f, 0.0f});
    kit::put_image(*card, kit::rounded_sprite(97, 16, 7.5f), colour::cream, false);

    // The holder keeps the bus at its place on the card while BouncingDots moves only the child
    // inside it, around a resting height of 0.
    engine::GameObject* bus_holder = add_object(world, "BusHolder", card, {52.0f, 52.0f}, {-150.0f, 0.0f});
    add_picture(world, "Bus", bus_holder, "emoji:🚌", {52.0f, 52.0f}, {0.0f, 0.0f});
    auto* bob = bus_holder->add_component<BouncingDots>();
    // With a single piece the hop fills the whole round, so the bus bobs without a rest.
    bob->dots.emplace_back(bus_holder->find_child("Bus")->get_component<engine::RectTransform>());
    bob->height = 4.0f;
    bob->period_seconds = 0.6;
    kit::add_text(world, "Label", card, "Loading", {190.0f, 56.0f}, {-10.0f, 0.0f}, 38.0f, colour::ink);

    engine::GameObject* row = add_object(world, "Dots", card, {90.0f, 40.0f}, {128.0f, 0.0f});
    auto* bounce = row->add_component<BouncingDots>();
    bounce->height = 10.0f;
    const glm::vec4 dot_colours[] = {colour::berry, colour::sun, colour::sea};
    // One sprite is made on the first call and shared by the three dots; the colour is set on each
    // image instead.
    static const engine::SpriteRef round = kit::rounded_sprite(12, 12, 6.0f);
    for (int k = 0; k < 3; ++k) {
        // The dots stand at x = -28, 0 and 28, and their order in the list is the order they hop
        // in.
        engine::GameObject* dot =
            add_object(world, k == 0 ? "Dot1" : k == 1 ? "Dot2" : "Dot3", row, {18.0f, 18.0f}, {-28.0f + 28.0f * k, 0.0f});
        kit::put_image(*dot, round, dot_colours[k], false);
        bounce->dots.emplace_back(dot->get_component<engine::RectTransform>());
    }
    panel->set_active(false);
    return panel;
}

engine::GameObject* build_no_ad_panel(engine::World& world, engine::GameObject* root) {
    engine::GameObject* card = add_object(world, "NoAdAvailablePanel", root, {720.0f, 200.0f}, {0.0f, 0.0f});
    kit::put_image(*card, kit::rounded_sprite(180, 50, 14.0f), colour::butter, false);
    kit::mark(*card, engine::ScreenRole::Panel, "no ad");
    add_picture(world, "Television", card, "emoji:📺", {130.0f, 130.0f}, {-265.0f, 5.0f});
    add_picture(world, "Sleepy", card, "emoji:💤", {56.0f, 56.0f}, {-200.0f, 62.0f});
    kit::add_text(world, "Title", card, "No video right now", {520.0f, 64.0f}, {75.0f, 30.0f}, 42.0f, colour::ink);
    kit::add_text(world, "Message", card, "Let's keep playing!", {520.0f, 50.0f}, {75.0f, -38.0f}, 34.0f, colour::grape,
                  false);
    card->set_active(false);
    return card;
}

}  // namespace

// Meant to run once per manager: the canvas and both panels are added on each call, and only the
// RectTransform is checked for first.
void create_ad_panels(engine::World& world, AdsInappManager& manager) {
    engine::GameObject* root = &manager.game_object();
    if (!root->get_component<engine::RectTransform>()) root->add_component<engine::RectTransform>();
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->sort_order = ad_panels_sort_order;
    canvas->match_width_or_height = 0.5f;
    manager.loadingAdPanel = engine::Ref<engine::GameObject>(build_loading_panel(world, root));
    manager.noAdAvailablePanel = engine::Ref<engine::GameObject>(build_no_ad_panel(world, root));
}

void BouncingDots::update() {
    const double t = world().time().real_time;
    const auto n = static_cast<double>(dots.size());
    // An empty list never enters the loop, so the division by n below is not reached with zero.
    for (std::size_t k = 0; k < dots.size(); ++k) {
        engine::RectTransform* dot = dots[k].get();
        // A piece that is gone still counts in n, so the others keep their turns.
        if (!dot) continue;
        // Each dot hops during its own third of the round and rests for the rest.
        const double phase = std::fmod(t / period_seconds - static_cast<double>(k) / n + 1.0, 1.0);
        // The 1.0 added above keeps the phase from going negative for later dots near time zero.
        // With three dots and a period of 0.9, at 0.45 s the phases are 0.5, 0.17 and 0.83: only
        // the second is below a third, and sin(0.17 * 3 * pi) puts it at full height.
        const double hop = phase < 1.0 / n ? std::sin(phase * n * std::numbers::pi) : 0.0;
        const glm::vec2 p = dot->anchored_position();
        dot->set_anchored_position({p.x, rest_y + height * static_cast<float>(hop)});
    }
}

}  // namespace game
