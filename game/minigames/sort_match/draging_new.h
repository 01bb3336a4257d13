#pragma once
// A piece of the sort-and-match games: a capital letter, a number, a tool or a coloured shape, on a
// screen-space canvas (world positions are screen pixels). The player drags it with the pointer:
//   drag begins: it is itemBeingDragged, its start place and parent are kept, and it stops taking
//                pointer hits (its CanvasGroup), so the drop goes to the slot beneath it;
//   drag step:   its pivot follows the pointer; the slot under the pointer lights up;
//   drag ends:   it takes hits again and, if no slot took it (its parent is still startParent),
//                goes back exactly to startPosition.
// A slot that accepts the piece disables this component, so the piece gets no drag end and can never
// be picked up again.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"

namespace game {

class slots2;

class DRagingNEW : public engine::Component,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    // The piece being dragged now; the latest drag to begin overwrites it, each drag end clears it.
    static inline engine::Ref<engine::GameObject> itemBeingDragged;

    glm::vec3 startPosition{0.0f};
    engine::Ref<engine::GameObject> startParent;

    void on_begin_drag(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;
    void on_end_drag(const engine::PointerEvent& e) override;

    void on_disable() override;

private:
    void set_takes_hits(bool takes);
    void light(slots2* slot);

    engine::Ref<slots2> lit_;
    // startPosition in the start parent's frame: put back as it was, it lands on startPosition to
    // the bit, where a world position sent through the parent's inverse may miss by a rounding.
    glm::vec3 start_local_{0.0f};
};

}  // namespace game
