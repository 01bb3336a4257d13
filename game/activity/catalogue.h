#pragma once
// Which panel each activity builds: by lesson id, the mini-game panel the classroom dispatch creates;
// by task id, the panel an errand shows (the canteen's meal). Each activity folder registers its own
// entries in a register_<folder>(Catalogue&) of its own, and activity_list.cpp calls each of those
// once. A lesson or errand without an entry is a part of the day still being made: the school day
// tells the child it is coming soon and goes on.
//
// The animals lesson has no entry of its own: it is played on the similar characters' panel
// (lesson_template in game/school/level_scripts.h).
#include <functional>
#include <map>

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class Catalogue {
public:
    // Builds an errand's panel under `parent` (a canvas or a UI object), hidden until the school day
    // shows it; `destination` is the errand's destination, which the activity puts back at its end.
    using ErrandPanel = std::function<engine::GameObject*(engine::World& world, engine::GameObject* parent,
                                                          engine::GameObject* destination)>;

    // One entry per id: registering an id twice, or an empty builder, is a programmer error.
    void add_lesson(int lesson, engine::Prefab panel);
    void add_errand(int task, ErrandPanel panel);

    // Null when nothing is registered for the id.
    const engine::Prefab* lesson(int lesson) const;
    const ErrandPanel* errand(int task) const;

private:
    std::map<int, engine::Prefab> lessons_;
    std::map<int, ErrandPanel> errands_;
};

}  // namespace game
