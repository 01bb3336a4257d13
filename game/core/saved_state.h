#pragma once
// The keys of the saved state in the preferences store, the flush and close that the transcript
// hears, and the progression read within the range its readers expect.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"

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
inline constexpr std::string_view VoiceOn = "VoiceOn";
// 1 once the school's opening has played to its end: from then on a tap skips it.
inline constexpr std::string_view OpeningSeen = "OpeningSeen";
// The first run's marks of the first ten levels, "LEVEL1" .. "LEVEL10".
inline constexpr std::array<std::string_view, 10> Levels = {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "LEVEL5",
                                                            "LEVEL6", "LEVEL7", "LEVEL8", "LEVEL9", "LEVEL10"};

// Every key above: the one list of the keys the game keeps. The cross promotion's counters never
// take one of them; tests/game/core/game_keys_test.cpp fails on a key the game writes that is not here.
inline constexpr std::array<std::string_view, 29> all = {
    SettingsDone, SelectedPlayer, SelectedLevel, LevelLock, OneTime, FromNext, Start, StartValue, SoundVol,
    MusicVol, ABCD, FirstTimeCombinationLock, GameToShow, NeverRate, GettingFirstInstance, OldDateTime,
    ConsentGiven, VoiceOn, OpeningSeen, Levels[0], Levels[1], Levels[2], Levels[3], Levels[4], Levels[5], Levels[6],
    Levels[7], Levels[8], Levels[9]};

constexpr bool is_game_key(std::string_view key) { return std::ranges::find(all, key) != all.end(); }
}  // namespace keys

// Flushes the world's preferences store. A flush that reached the file is noted as "flush"; one
// that did not as "save_failed" with the store's error and the writes still pending, which the next
// flush and the close try again. Returns whether it reached the file.
bool flush(engine::World& world);

// Closes the store at a normal quit. Writes it could not save are noted as "save_failed"; returns
// false then.
bool close_saved_state(engine::World& world);

// At the start of a run: notes "save_failed" once if the store cannot be written (it could not be
// opened, or only read). Returns whether it can be.
bool note_if_unsaveable(engine::World& world);

// The reason, for a parent: "the disk is full", "the save file is read-only", ...
std::string save_problem_words(engine::SaveProblem problem);

// The progression as its readers expect it, whatever the file holds: "LevelLock" 0..20 (0 opens
// level 1 alone), "OneTime" 0 or 1 (anything but 0 is 1), "selected_level" 1..20.
int saved_level_lock(const engine::PreferencesStore& store);
int saved_one_time(const engine::PreferencesStore& store);
int saved_selected_level(const engine::PreferencesStore& store);
// "VoiceOn": on when absent; off only for a stored 0.
bool saved_voice_on(const engine::PreferencesStore& store);

}  // namespace game
