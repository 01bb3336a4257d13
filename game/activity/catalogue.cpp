/*
 * Stores lessons and errands by id through one shared pair of templates, so both kinds get the
 * same checks and the same null for an unknown id.
 */
#include "game/activity/catalogue.h"

#include <string>
#include <utility>

#include "engine/core/expect.h"

namespace game {
namespace {

template <class Entry>
void add(std::map<int, Entry>& entries, Entry entry, const char* kind) {
    // The text and the id are taken from the entry first, because the move into the map below
    // leaves it unusable.
    const std::string what = std::string("catalogue: ") + kind + " " + std::to_string(entry.id);
    engine::expect(!entry.announced || !entry.sentence.empty(), what + " is announced but has no sentence");
    engine::expect(!entry.spoken.empty(), what + " has no spoken form");
    const int id = entry.id;
    const bool added = entries.emplace(id, std::move(entry)).second;
    engine::expect(added, what + " is registered twice");
}

template <class Entry>
const Entry* find(const std::map<int, Entry>& entries, int id) {
    const auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

void Catalogue::add_lesson(LessonEntry entry) { add(lessons_, std::move(entry), "lesson"); }

void Catalogue::add_errand(ErrandEntry entry) { add(errands_, std::move(entry), "errand"); }

const LessonEntry* Catalogue::lesson(int id) const { return find(lessons_, id); }

const ErrandEntry* Catalogue::errand(int id) const { return find(errands_, id); }

// Follows plays_on one step only: if lesson 5 plays on lesson 2, the answer is lesson 2's own
// prefab, even if lesson 2 names another.
const engine::Prefab* Catalogue::panel(int id) const {
    const LessonEntry* entry = lesson(id);
    const LessonEntry* source = entry ? lesson(entry->panel_lesson()) : nullptr;
    return source && source->panel ? &source->panel : nullptr;
}

}  // namespace game
