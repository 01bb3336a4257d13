#include "game/school/school_catalogue.h"

#include "game/core/day_ids.h"

namespace game {

void register_school(Catalogue& catalogue) {
    // A class or the library: the walk there; the lesson itself is the next of the level's lessons.
    catalogue.add_errand({.id = task::ClassA,
                          .name = "class A",
                          .announced = true,
                          .sentence = "Goto The Class A And Take Class",
                          .spoken = "Go to class A for your lesson.",
                          .autopilot = "walk"});
    catalogue.add_errand({.id = task::ClassB,
                          .name = "class B",
                          .announced = true,
                          .sentence = "Goto The Class B And Take Class",
                          .spoken = "Go to class B for your lesson.",
                          .autopilot = "walk"});
    catalogue.add_errand({.id = task::Library,
                          .name = "library",
                          .announced = true,
                          .sentence = "Go to Library!",
                          .spoken = "Go to the library.",
                          .autopilot = "walk"});
    // The two 20-second stays, and the way home.
    catalogue.add_errand({.id = task::Auditorium,
                          .name = "auditorium",
                          .announced = true,
                          .sentence = "Goto The School Auditorium And Give Some Time",
                          .spoken = "Go to the school hall and watch the show.",
                          .autopilot = "walk"});
    catalogue.add_errand({.id = task::Outside,
                          .name = "outside",
                          .announced = true,
                          .sentence = "Go Out Side Spend Some Time",
                          .spoken = "Let's go outside and watch the clock.",
                          .autopilot = "walk"});
    catalogue.add_errand({.id = task::Bus,
                          .name = "bus",
                          .announced = true,
                          .sentence = "Go back to the bus!",
                          .spoken = "Go back to the bus.",
                          .autopilot = "walk"});
    // Shown with the ball game, never an errand of its own.
    catalogue.add_errand({.id = task::BallSecondObject, .name = "ball", .announced = false, .spoken = "Play with the ball."});
    // No level has it, and nothing plays it: dispatched, it would be skipped as not built yet.
    catalogue.add_lesson({.id = lesson::Unused, .name = "unused", .announced = false, .spoken = "This lesson is coming soon."});
}

}  // namespace game
