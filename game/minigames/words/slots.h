#pragma once
// A word slot of the word-arranging game. A word dropped on it with the slot's own tag is placed,
// centred, and can no longer be dragged; a word of another tag is refused with the wrong sound, a
// vibration and the classroom's cross for a second, and goes back by its own drag end; a drop on a
// slot that already holds its word is ignored, silently. The last word of an exercise panel starts
// w8: 1 s later MANAGER moves on.
//
// Every judged drop is a transcript "move" by "slots".
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Accessible;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class slots : public engine::Component, public engine::DropHandler {
public:
    // True until this slot has started the end of its panel.
    bool AA = true;

    // The slot's face (its own image), the faint trace of the word it expects (hidden once the word
    // is placed over it) and its mark for the screen tree (selected while it holds its word).
    engine::Ref<engine::Image> face;
    engine::Ref<engine::GameObject> trace;
    engine::Ref<engine::Accessible> mark;
    glm::vec4 rest_colour{1.0f};
    glm::vec4 lit_colour{1.0f};
    glm::vec4 filled_colour{1.0f};

    // The word placed in it: its first child, or none.
    engine::GameObject* items() const;

    void on_drop(const engine::PointerEvent& e) override;
    void on_disable() override;  // hides a cross still showing for this slot
    engine::Sequence w8();

    // While a dragged word is over it; a slot holding its word stays as it is.
    void set_lit(bool lit);

private:
    engine::Sequence hide_cross();

    int crosses_ = 0;  // hide_cross sequences still waiting
};

}  // namespace game
