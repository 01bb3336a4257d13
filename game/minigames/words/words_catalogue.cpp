/*
 * Registers word arranging as a single catalogue lesson, tying its id and its written and spoken
 * sentences to the panel prefab, which is put together in word_panels.
 */
#include "game/minigames/words/words_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/words/word_panels.h"

namespace game {

void register_words(Catalogue& catalogue) {
    catalogue.add_lesson({.id = lesson::WordArranging,
                          .name = "word arranging",
                          .announced = true,
                          .sentence = "Arranged The Words",
                          .spoken = "Arrange the words to make the sentence.",
                          .panel = make_word_arranging_panel(),
                          .autopilot = "drag"});
}

}  // namespace game
