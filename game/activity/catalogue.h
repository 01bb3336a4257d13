#pragma once
// The catalogue of the school day: one entry per lesson and per errand, carrying everything the
// school needs of it. A lesson's entry names it, holds its objective sentence (or says it is not
// announced), where the classroom shows its panel, which lesson's panel it plays on, the "ABCD"
// variant that panel reads, the panel's builder and the autopilot player that plays it. An errand's
// entry holds its name and sentence, the builder of the panel it shows (the canteen's meal) or of
// its place outdoors (the green area, the race, the ball area), or neither for the errands the school
// handles itself, and its autopilot player.
//
// Every entry also holds its spoken form: the screen keeps the design's words, the voice says a
// plain, grammatical sentence a child understands, and says it again when the child needs it.
//
// Each folder registers its own entries in a register_<folder>(Catalogue&): the mini-game families
// their lessons, game/outdoor the errands played outdoors and the canteen, game/school the rest.
// game/start/activity_list.cpp calls each of those once. An entry without a builder is a part of the
// day still being made: the school day tells the child it is coming soon and goes on.
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Where the classroom shows a lesson's panel once it is made at the classroom panel's place.
enum class Placement {
    ClassroomPanel,  // a child of the classroom panel (POSPANEL), which lays it out with the board
    Top,             // left at the top of the scene: the panel brings a canvas of its own
};

struct LessonEntry {
    int id = -1;
    const char* name = "";        // in plain words, for what the day notes: "word arranging"
    bool announced = false;       // put on the objective bar as it starts, with `sentence`
    std::string_view sentence{};  // the design's words, typos and all; empty when not announced
    std::string_view spoken{};    // what the voice says of it, in plain words ("Match the cards.")
    Placement placement = Placement::ClassroomPanel;
    std::optional<int> plays_on{};  // the lesson whose panel it plays on, when not its own
    std::optional<int> abcd{};      // written to "ABCD" (and flushed) just before its panel is made
    engine::Prefab panel{};         // its own panel; empty when it plays on another's or is not built yet
    const char* autopilot = "";     // the autopilot player that plays it ("" for a lesson no level has)

    int panel_lesson() const { return plays_on.value_or(id); }
};

// Builds an errand's panel under `parent` (a canvas or a UI object), hidden until the school day
// shows it; `destination` is the errand's destination, which the activity puts back at its end.
using ErrandPanel = std::function<engine::GameObject*(engine::World& world, engine::GameObject* parent,
                                                      engine::GameObject* destination)>;
// Builds an errand's place under its destination (the object the school made for it, with its
// trigger and POS_collider), while the school scene is built.
using ErrandPlace = std::function<void(engine::World& world, engine::GameObject* destination)>;

struct ErrandEntry {
    int id = -1;
    const char* name = "";        // in plain words: "canteen meal"
    bool announced = false;       // its sentence goes on the objective bar as the errand starts
    std::string_view sentence{};  // the design's words; empty when not announced
    std::string_view spoken{};    // what the voice says of it, in plain words ("Go to the library.")
    ErrandPanel panel{};          // the panel it shows on arrival, if any
    ErrandPlace place{};          // its place outdoors, if any
    const char* autopilot = "";   // the autopilot player that plays it ("" for an errand no level has)
};

class Catalogue {
public:
    // One entry per id. Registering an id twice, an announced entry without a sentence or an entry
    // without a spoken form is a programmer error (the first entry stays).
    void add_lesson(LessonEntry entry);
    void add_errand(ErrandEntry entry);

    // Null when nothing is registered for the id.
    const LessonEntry* lesson(int id) const;
    const ErrandEntry* errand(int id) const;
    // The panel lesson `id` plays on (its own, or the one it shares); null when there is none yet.
    const engine::Prefab* panel(int id) const;

    const std::map<int, LessonEntry>& lessons() const { return lessons_; }
    const std::map<int, ErrandEntry>& errands() const { return errands_; }

private:
    std::map<int, LessonEntry> lessons_;
    std::map<int, ErrandEntry> errands_;
};

}  // namespace game
