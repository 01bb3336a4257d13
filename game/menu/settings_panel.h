#pragma once
// The long-lived settings object "Setting__": a canvas drawn above the scenes (below the message
// popup) with the SettingScript; its child 0 is the settings panel, hidden until a screen shows it.
// The panel: music, sound and voice switches (each with an "off" mark as child 0 and a picture
// beside its word), the two volume sliders, a privacy button and the close button "X".
#include "engine/core/world.h"

namespace game {

class SettingScript;

inline constexpr int settings_sort_order = 900;

// Builds nothing when a live copy exists and returns it; otherwise the new copy. The objects
// "SoundManager" and "MusicManager" are expected to exist already.
SettingScript* create_settings_object(engine::World& world);

}  // namespace game
