#pragma once
// The sentences of the objective bar: one per errand (task id) and one per announced lesson.
#include <optional>
#include <string_view>

namespace game {

// nullopt for a task without a sentence (4) or an id out of range.
std::optional<std::string_view> errand_sentence(int task);
// nullopt for lessons 0, 1, 2 and 8, which are not announced, and ids out of range.
std::optional<std::string_view> lesson_sentence(int lesson);

}  // namespace game
