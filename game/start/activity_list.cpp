/*
 * Gathers the activities of the separate game folders into one catalogue that its callers share by
 * reference.
 */
#include "game/start/activity_list.h"

#include "game/minigames/arithmetic/arithmetic_catalogue.h"
#include "game/minigames/color_pop/color_pop_catalogue.h"
#include "game/minigames/coloring/coloring_catalogue.h"
#include "game/minigames/lock/lock_catalogue.h"
#include "game/minigames/memory/memory_catalogue.h"
#include "game/minigames/sort_match/sort_match_catalogue.h"
#include "game/minigames/words/words_catalogue.h"
#include "game/outdoor/outdoor_catalogue.h"
#include "game/school/school_catalogue.h"

namespace game {

const Catalogue& activities() {
    // A local static is filled once, even if threads race to it, and later calls return the same
    // object. No registration may call activities() itself, as that would re-enter the unfinished
    // initialisation.
    static const Catalogue catalogue = [] {
        Catalogue c;
        register_arithmetic(c);
        register_coloring(c);
        register_color_pop(c);
        register_lock(c);
        register_memory(c);
        register_sort_match(c);
        register_words(c);
        register_outdoor(c);
        register_school(c);
        return c;
    }();
    return catalogue;
}

}  // namespace game
