/*
 * Builds the memory card panel's prefab and files it in the catalogue under its lesson.
 */
#include "game/minigames/memory/memory_catalogue.h"

#include "game/minigames/memory/memory_panels.h"
#include "game/school/level_scripts.h"

namespace game {

void register_memory(Catalogue& catalogue) { catalogue.add_lesson(lesson::MemoryCards, make_memory_cards_panel()); }

}  // namespace game
