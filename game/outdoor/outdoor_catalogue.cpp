/*
 * Registers the four outdoor errands in the catalogue, each entry tying a task id to its written
 * and spoken instructions, the function that builds its scenery or panel, and an autopilot name.
 */
#include "game/outdoor/outdoor_catalogue.h"

#include "game/core/day_ids.h"
#include "game/outdoor/food_panel.h"
#include "game/outdoor/green_area.h"
#include "game/outdoor/stadium.h"

namespace game {

void register_outdoor(Catalogue& catalogue) {
    // The meal is played on a panel, so this entry sets `panel` where the others set `place`.
    // Designated initialisers must follow the struct's declaration order, so keep the fields in
    // this sequence.
    catalogue.add_errand({.id = task::Canteen,
                          .name = "canteen meal",
                          .announced = true,
                          .sentence = "Goto The School Canteen And Eat Some Food",
                          .spoken = "Go to the canteen and eat your lunch.",
                          .panel = build_food_panel,
                          .autopilot = "walk"});
    catalogue.add_errand({.id = task::FreezeTag,
                          .name = "freeze tag",
                          .announced = true,
                          .sentence = "Goto The Green Area And Play With Your Friends... Freeze Them When Nearby",
                          .spoken = "Go to the green field and play freeze tag with your friends.",
                          .place = build_freeze_tag,
                          .autopilot = "freeze"});
    // build_race hangs the race root under the destination it is given and fills in the runners,
    // lanes, clock and place sign that hurdlesRUN works with.
    catalogue.add_errand({.id = task::Race,
                          .name = "race",
                          .announced = true,
                          .sentence = "Goto The School Stadium And Participate In The Race",
                          .spoken = "Go to the stadium and run in the race.",
                          .place = build_race,
                          .autopilot = "race"});
    // Also at the stadium, but with its own builder, which adds a trigger the size of the pitch
    // beneath its own destination.
    catalogue.add_errand({.id = task::BallGame,
                          .name = "ball game",
                          .announced = true,
                          .sentence = "Goto The School Stadium And Play With The Ball",
                          .spoken = "Go to the stadium and play with the ball.",
                          .place = build_ball_area,
                          .autopilot = "walk"});
}

}  // namespace game
