/*
 * Keeps the builders of lesson and errand panels in two maps, so the same number may stand in
 * both. Registration reports an empty builder or a repeated id through expect(), and a lookup
 * answers null for an id without an entry.
 */
#include "game/activity/catalogue.h"

#include <string>
#include <utility>

#include "engine/core/expect.h"

namespace game {

void Catalogue::add_lesson(int lesson, engine::Prefab panel) {
    if (!engine::expect(static_cast<bool>(panel), "catalogue: lesson " + std::to_string(lesson) + " has no builder"))
        return;
    // emplace leaves an existing entry alone, so on a repeated id the first builder stays.
    const bool added = lessons_.emplace(lesson, std::move(panel)).second;
    engine::expect(added, "catalogue: lesson " + std::to_string(lesson) + " is registered twice");
}

void Catalogue::add_errand(int task, ErrandPanel panel) {
    if (!engine::expect(static_cast<bool>(panel), "catalogue: errand " + std::to_string(task) + " has no builder"))
        return;
    const bool added = errands_.emplace(task, std::move(panel)).second;
    engine::expect(added, "catalogue: errand " + std::to_string(task) + " is registered twice");
}

const engine::Prefab* Catalogue::lesson(int lesson) const {
    const auto it = lessons_.find(lesson);
    // Points into the map, whose entries do not move when others are added.
    return it == lessons_.end() ? nullptr : &it->second;
}

const Catalogue::ErrandPanel* Catalogue::errand(int task) const {
    const auto it = errands_.find(task);
    return it == errands_.end() ? nullptr : &it->second;
}

}  // namespace game
