#pragma once
// The keys of the saved state in the preferences store, and a flush that the transcript hears.
#include <string_view>

#include "engine/core/world.h"

namespace game {
namespace keys {
inline constexpr std::string_view SettingsDone = "settingsDone12";
inline constexpr std::string_view SelectedPlayer = "SelectedPlayer";
inline constexpr std::string_view SelectedLevel = "selected_level";
inline constexpr std::string_view LevelLock = "LevelLock";
inline constexpr std::string_view OneTime = "OneTime";
inline constexpr std::string_view FromNext = "FromNext";
inline constexpr std::string_view Start = "start";
inline constexpr std::string_view StartValue = "StartValue";
inline constexpr std::string_view SoundVol = "SoundVol";
inline constexpr std::string_view MusicVol = "MusicVol";
inline constexpr std::string_view ABCD = "ABCD";
inline constexpr std::string_view FirstTimeCombinationLock = "FirstTimeCombinationLock";
inline constexpr std::string_view GameToShow = "GameToShow";
inline constexpr std::string_view NeverRate = "NeverRate";
inline constexpr std::string_view GettingFirstInstance = "GettingFirstInstance";
inline constexpr std::string_view OldDateTime = "oldDateTime";
inline constexpr std::string_view ConsentGiven = "consentGiven";
}  // namespace keys

// Flushes the world's preferences store and notes it in the transcript.
void flush(engine::World& world);

}  // namespace game
