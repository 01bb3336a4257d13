/*
 * Builds the settings canvas in code and wires its controls to the SettingScript. The root is kept
 * inactive while the panel, switches and sliders are made and their handles stored in the script,
 * then activated so that the script wakes with its fields filled. Button and slider callbacks
 * reach the script through a checked handle. Child order matters here, since the script finds the
 * panel and the "off" marks as child 0 of their parents.
 */
#include "game/menu/settings_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/core/voice.h"
#include "game/menu/setting_script.h"

namespace game {
namespace {

namespace kit = ui_kit;

// On the panel: the sliders show what is heard each time it opens, whichever screen opens it.
class VolumesOnShow : public engine::Component {
public:
    engine::Ref<SettingScript> script;
    // Switches and volumes can change while the panel is hidden, so the sliders are refreshed on
    // each enable.
    void on_enable() override {
        if (script) script->show_volumes();
    }
};

// A switch button with an "off" mark (a red bar across it) as child 0, hidden while on, then its
// word and, at the word's left, its picture ("Picture", a Text holding an emoji).
engine::GameObject* add_switch(engine::World& world, const char* name, engine::GameObject* parent, const char* label,
                               const char* picture, glm::vec2 position, glm::vec4 colour,
                               std::function<void()> on_click) {
    constexpr glm::vec2 size{250.0f, 84.0f};
    engine::Button* b = kit::add_button(world, name, parent, label, size, position, colour, std::move(on_click));
    engine::GameObject* o = &b->game_object();
    // Taken now, while the label is still child 0; the mark takes that place further down.
    engine::GameObject* label_object = o->child(0);
    if (auto* rt = label_object->get_component<engine::RectTransform>()) {
        // Leaves room for the picture: the label is 250 - 80 = 170 wide and centred at 36, so it
        // begins at 36 - 85 = -49, just where the picture ends (-81 + 32).
        rt->size_delta = {size.x - 80.0f, size.y};
        rt->set_anchored_position({36.0f, 0.0f});
    }
    engine::Image* mark = kit::add_image(world, "OffMark", o, {size.x + 10.0f, 14.0f}, {0.0f, 0.0f}, colour::berry);
    // Lets taps on the bar go through to the button below it.
    mark->raycast_target = false;
    mark->transform().set_local_euler_angles({0.0f, 0.0f, -20.0f});
    // A child of the bar, so the word appears, hides and tilts with it.
    kit::add_text(world, "Off", &mark->game_object(), "OFF", {120.0f, 40.0f}, {0.0f, -34.0f}, 28.0f, colour::berry);
    mark->game_object().set_active(false);
    // The mark is child 0; the label and the picture follow it.
    label_object->set_as_last_sibling();
    kit::add_text(world, "Picture", o, picture, {64.0f, 64.0f}, {-size.x / 2.0f + 44.0f, 0.0f}, 46.0f, colour::white);
    // Read as its word whether on or off: the mark's "OFF" comes first among its texts.
    kit::mark(*o, engine::ScreenRole::Button, "switch")->label = label;
    return o;
}

engine::Slider* add_slider(engine::World& world, const char* name, engine::GameObject* parent, glm::vec2 position,
                           glm::vec4 colour, std::function<void()> on_change) {
    // The track alone stays a raycast target; the fill and the knob give theirs up, so that
    // pointer hits land on the object carrying the Slider.
    engine::Image* track = kit::add_image(world, name, parent, {440.0f, 36.0f}, position, colour::white);
    track->sprite = kit::rounded_sprite(220, 18, 9.0f, colour::grey);
    engine::GameObject* o = &track->game_object();
    engine::Image* fill = kit::add_image(world, "Fill", o, {0.0f, 0.0f}, {0.0f, 0.0f}, colour::white);
    fill->sprite = kit::rounded_sprite(220, 18, 9.0f, colour);
    fill->raycast_target = false;
    auto* fill_rt = fill->game_object().get_component<engine::RectTransform>();
    // Both anchors sit at the track's left edge and span its height; with a zero size_delta the
    // fill has no width until the anchors are moved apart.
    fill_rt->set_anchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fill_rt->pivot = {0.0f, 0.5f};
    fill_rt->size_delta = {0.0f, 0.0f};
    engine::Image* knob = kit::add_image(world, "Handle", o, {56.0f, 56.0f}, {0.0f, 0.0f}, colour::white);
    knob->raycast_target = false;
    // A radius of half the side, 28 of 56, makes the knob a circle.
    knob->sprite = kit::rounded_sprite(56, 56, 28.0f);
    auto* knob_rt = knob->game_object().get_component<engine::RectTransform>();
    knob_rt->set_anchors({0.0f, 0.5f}, {0.0f, 0.5f});
    auto* slider = o->add_component<engine::Slider>();
    slider->fill_rect = engine::Ref<engine::RectTransform>(fill_rt);
    slider->handle_rect = engine::Ref<engine::RectTransform>(knob_rt);
    // The value passed in is dropped, as the script's handlers read it from the slider they hold.
    slider->on_value_changed.add([on_change](float) { on_change(); });
    return slider;
}

}  // namespace

// Safe to call from several screens: a second call hands back the live object and builds nothing.
SettingScript* create_settings_object(engine::World& world) {
    if (SettingScript::instance) return SettingScript::instance.get();
    engine::GameObject* root = kit::create_screen_canvas(world, "Setting__", settings_sort_order);
    root->set_active(false);  // the script reads its fields when it wakes
    auto* script = root->add_component<SettingScript>();
    engine::Ref<SettingScript> s(script);
    // Wraps a script method as a plain callback. It holds a handle, not a bare pointer, so a tap
    // after the script is gone does nothing.
    auto bind = [s](void (SettingScript::*op)()) {
        return [s, op] {
            if (s) (s.get()->*op)();
        };
    };

    // Made before anything else under the root, because the script opens and closes the panel as
    // child 0.
    engine::Image* backdrop = kit::add_panel(world, "SettingsPanel", root, {0.08f, 0.06f, 0.2f, 0.55f});
    engine::GameObject* panel = &backdrop->game_object();
    panel->add_component<SpeakOnShow>();
    engine::Image* window = kit::add_image(world, "Window", panel, {860.0f, 620.0f}, {0.0f, 0.0f}, colour::white);
    window->sprite = kit::rounded_sprite(430, 310, 24.0f, colour::cream);
    engine::GameObject* w = &window->game_object();
    kit::add_text(world, "Title", w, "Settings", {600.0f, 80.0f}, {0.0f, 250.0f}, 56.0f);

    // Rows lie 120 apart (140, 20, -100), leaving 36 between switches 84 high.
    engine::GameObject* music_switch = add_switch(world, "MusicButton", w, "Music", "\U0001F3B5", {-255.0f, 140.0f},
                                                  colour::grape, bind(&SettingScript::music_on));
    // Spans -50 to 390 (170 ± 220), clear of the switch, which ends at -130, and inside the
    // window's edge at 430.
    engine::Slider* music_slider =
        add_slider(world, "MusicSlider", w, {170.0f, 140.0f}, colour::grape, bind(&SettingScript::MusicSetvolume));

    engine::GameObject* sound_switch = add_switch(world, "SoundButton", w, "Sounds", "\U0001F50A", {-255.0f, 20.0f},
                                                  colour::sea, bind(&SettingScript::Sound_on));
    engine::Slider* sound_slider =
        add_slider(world, "SoundSlider", w, {170.0f, 20.0f}, colour::sea, bind(&SettingScript::SoundSetvolume));

    // The voice has no slider of its own: it speaks at the sounds' volume.
    engine::GameObject* voice_switch =
        add_switch(world, "VoiceButton", w, "Voice", "\U0001F5E3\uFE0F", {-255.0f, -100.0f}, colour::screen_orange,
                   bind(&SettingScript::Voice_on));

    kit::add_picture_button(world, "PrivacyButton", w, "Privacy Policy", kit::picture::privacy, {380.0f, 76.0f},
                            {0.0f, -240.0f}, colour::screen_grass, bind(&SettingScript::privacy_policy));
    // Fits the window's top right corner exactly: 385 + 45 = 430 and 265 + 45 = 310, half the
    // window's width and height.
    kit::add_button(world, "CloseButton", w, "X", {90.0f, 90.0f}, {385.0f, 265.0f}, colour::berry,
                    bind(&SettingScript::CUT));

    script->soundBTN = music_switch;  // see setting_script.h: music_on marks soundBTN
    script->MUSicBTN = sound_switch;
    script->voiceBTN = voice_switch;
    script->MusicSlider = engine::Ref<engine::Slider>(music_slider);
    script->SoundSlider = engine::Ref<engine::Slider>(sound_slider);
    // Hidden before the root is activated, so VolumesOnShow first runs when a screen opens the
    // panel, not while the script is still waking.
    panel->set_active(false);
    panel->add_component<VolumesOnShow>()->script = s;
    root->set_active(true);
    // Waking may have destroyed this copy as a duplicate; the caller then gets the instance that
    // holds the claim.
    return script->destroyed() ? SettingScript::instance.get() : script;
}

}  // namespace game
