#pragma once
// The scenes by the index of the build list, and the one loaded by name. game/start registers them.

namespace game::scene {

inline constexpr int StartUp = 0, Menu = 1, School = 2;
inline constexpr const char* Exit = "ExitScene";

}  // namespace game::scene
