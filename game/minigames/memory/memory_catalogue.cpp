#include "game/minigames/memory/memory_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/memory/memory_panels.h"

namespace game {

void register_memory(Catalogue& catalogue) { catalogue.add_lesson(lesson::MemoryCards, make_memory_cards_panel()); }

}  // namespace game
