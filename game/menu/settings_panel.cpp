#include "game/menu/settings_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/menu/setting_script.h"

namespace game {
namespace {

namespace kit = ui_kit;
namespace colour = ui_kit::colour;

// A switch button with an "off" mark (a red bar across it) as child 0, hidden while on.
engine::GameObject* add_switch(engine::World& world, const char* name, engine::GameObject* parent, const char* label,
                               glm::vec2 position, glm::vec4 color, std::function<void()> on_click) {
    engine::Button* b = kit::add_button(world, name, parent, label, {200.0f, 84.0f}, position, color, std::move(on_click));
    engine::GameObject* o = &b->game_object();
    engine::GameObject* label_object = o->child(0);
    engine::Image* mark = kit::add_image(world, "OffMark", o, {210.0f, 14.0f}, {0.0f, 0.0f}, colour::berry);
    mark->raycast_target = false;
    mark->transform().set_local_euler_angles({0.0f, 0.0f, -20.0f});
    kit::add_text(world, "Off", &mark->game_object(), "OFF", {120.0f, 40.0f}, {0.0f, -34.0f}, 28.0f, colour::berry);
    mark->game_object().set_active(false);
    // The mark is child 0; the label follows it.
    label_object->set_as_last_sibling();
    return o;
}

engine::Slider* add_slider(engine::World& world, const char* name, engine::GameObject* parent, glm::vec2 position,
                           glm::vec4 color, std::function<void()> on_change) {
    engine::Image* track = kit::add_image(world, name, parent, {440.0f, 36.0f}, position, colour::white);
    track->sprite = kit::rounded_sprite(220, 18, 9.0f, colour::grey);
    engine::GameObject* o = &track->game_object();
    engine::Image* fill = kit::add_image(world, "Fill", o, {0.0f, 0.0f}, {0.0f, 0.0f}, colour::white);
    fill->sprite = kit::rounded_sprite(220, 18, 9.0f, color);
    fill->raycast_target = false;
    auto* fill_rt = fill->game_object().get_component<engine::RectTransform>();
    fill_rt->set_anchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fill_rt->pivot = {0.0f, 0.5f};
    fill_rt->size_delta = {0.0f, 0.0f};
    engine::Image* knob = kit::add_image(world, "Handle", o, {56.0f, 56.0f}, {0.0f, 0.0f}, colour::white);
    knob->raycast_target = false;
    knob->sprite = kit::rounded_sprite(56, 56, 28.0f);
    auto* knob_rt = knob->game_object().get_component<engine::RectTransform>();
    knob_rt->set_anchors({0.0f, 0.5f}, {0.0f, 0.5f});
    auto* slider = o->add_component<engine::Slider>();
    slider->fill_rect = engine::Ref<engine::RectTransform>(fill_rt);
    slider->handle_rect = engine::Ref<engine::RectTransform>(knob_rt);
    slider->on_value_changed.add([on_change](float) { on_change(); });
    return slider;
}

}  // namespace

SettingScript* create_settings_object(engine::World& world) {
    if (SettingScript::instance) return SettingScript::instance.get();
    engine::GameObject* root = kit::create_screen_canvas(world, "Setting__", settings_sort_order);
    root->set_active(false);  // the script reads its fields when it wakes
    auto* script = root->add_component<SettingScript>();
    engine::Ref<SettingScript> s(script);
    auto bind = [s](void (SettingScript::*op)()) {
        return [s, op] {
            if (s) (s.get()->*op)();
        };
    };

    engine::Image* backdrop = kit::add_panel(world, "SettingsPanel", root, {0.08f, 0.06f, 0.2f, 0.55f});
    engine::GameObject* panel = &backdrop->game_object();
    engine::Image* window = kit::add_image(world, "Window", panel, {860.0f, 560.0f}, {0.0f, 0.0f}, colour::white);
    window->sprite = kit::rounded_sprite(430, 280, 24.0f, colour::cream);
    engine::GameObject* w = &window->game_object();
    kit::add_text(world, "Title", w, "Settings", {600.0f, 80.0f}, {0.0f, 220.0f}, 56.0f);

    engine::GameObject* music_switch = add_switch(world, "MusicButton", w, "Music", {-260.0f, 80.0f}, colour::grape,
                                                  bind(&SettingScript::music_on));
    engine::Slider* music_slider =
        add_slider(world, "MusicSlider", w, {150.0f, 80.0f}, colour::grape, bind(&SettingScript::MusicSetvolume));

    engine::GameObject* sound_switch = add_switch(world, "SoundButton", w, "Sounds", {-260.0f, -60.0f}, colour::sea,
                                                  bind(&SettingScript::Sound_on));
    engine::Slider* sound_slider =
        add_slider(world, "SoundSlider", w, {150.0f, -60.0f}, colour::sea, bind(&SettingScript::SoundSetvolume));

    kit::add_button(world, "PrivacyButton", w, "Privacy Policy", {340.0f, 76.0f}, {0.0f, -225.0f}, colour::grass,
                    bind(&SettingScript::privacy_policy));
    kit::add_button(world, "CloseButton", w, "X", {90.0f, 90.0f}, {385.0f, 235.0f}, colour::berry,
                    bind(&SettingScript::CUT));

    script->soundBTN = music_switch;  // see setting_script.h: music_on marks soundBTN
    script->MUSicBTN = sound_switch;
    script->MusicSlider = engine::Ref<engine::Slider>(music_slider);
    script->SoundSlider = engine::Ref<engine::Slider>(sound_slider);
    panel->set_active(false);
    root->set_active(true);
    return script->destroyed() ? SettingScript::instance.get() : script;
}

}  // namespace game
