#include "game/outdoor/outdoor_catalogue.h"

#include "game/core/day_ids.h"
#include "game/outdoor/food_panel.h"
#include "game/outdoor/green_area.h"
#include "game/outdoor/stadium.h"

namespace game {

void register_outdoor(Catalogue& catalogue) {
    catalogue.add_errand({.id = task::Canteen,
                          .name = "canteen meal",
                          .announced = true,
                          .sentence = "Goto The School Canteen And Eat Some Food",
                          .panel = build_food_panel,
                          .autopilot = "walk"});
    catalogue.add_errand({.id = task::FreezeTag,
                          .name = "freeze tag",
                          .announced = true,
                          .sentence = "Goto The Green Area And Play With Your Friends... Freeze Them When Nearby",
                          .place = build_freeze_tag,
                          .autopilot = "freeze"});
    catalogue.add_errand({.id = task::Race,
                          .name = "race",
                          .announced = true,
                          .sentence = "Goto The School Stadium And Participate In The Race",
                          .place = build_race,
                          .autopilot = "race"});
    catalogue.add_errand({.id = task::BallGame,
                          .name = "ball game",
                          .announced = true,
                          .sentence = "Goto The School Stadium And Play With The Ball",
                          .place = build_ball_area,
                          .autopilot = "walk"});
}

}  // namespace game
