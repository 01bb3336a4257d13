#pragma once
// A slot of the sort-and-match games. Its item is its first child: the picture the game laid in it,
// and after a match the placed piece. A dropped piece (DRagingNEW::itemBeingDragged) whose tag
// equals the item's is accepted: the right sound, it becomes the slot's child where it was released,
// its DRagingNEW is disabled and the picture is destroyed. Any other piece is refused: the school
// day's classroom cross shows for 1 s (Deactive), the wrong sound, a vibration, and the piece's own drag
// end takes it back. A slot holding a piece therefore refuses every further drop (no two pieces of a
// panel share a tag).
//
// Each judged drop is noted by the sort-and-match game above the slot (a "move" of its design name).
// The slot's Image is its face: tinted `lit` while a dragged piece is over it.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"

namespace game {

class slots2 : public engine::Component, public engine::DropHandler {
public:
    // The slot's face colours; not part of the game's rules.
    glm::vec4 idle{1.0f};
    glm::vec4 lit{1.0f, 0.84f, 0.25f, 1.0f};

    engine::GameObject* item() const { return game_object().child(0); }

    void on_drop(const engine::PointerEvent& e) override;
    // Waits 1 s, then hides the cross.
    engine::Sequence Deactive();

    void set_lit(bool on);
    bool is_lit() const { return lit_; }

    // A slot taken away while its cross shows (the panel ends within the second) hides it.
    void on_disable() override;

private:
    void refuse();
    void accept(engine::GameObject& piece);
    void report(bool ok);

    bool lit_ = false;
    int crosses_ = 0;  // Deactive sequences still waiting
};

}  // namespace game
