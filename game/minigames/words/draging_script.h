#pragma once
// A word piece of the word-arranging game. It follows the pointer while dragged and goes back to
// where the drag began when released; a `slots` that accepts it disables this component, so an
// accepted word gets no drag end and can never be picked up again.
//
// Its 2D trigger area (`area`) is on only while it is dragged, so resting and placed words never
// touch one another: what a dragged word can meet is the frame around the exercise board. When the
// area starts to overlap an object of another tag, the word is sent back to its start at once, with
// a vibration; the drag goes on, and the next drag step brings it under the pointer again, so a
// release after it is still a drop on whatever lies under the pointer.
//
// While dragged, the empty slot that would take the drop lights up.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/contact_listener.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class BoxCollider2D;
class CanvasGroup;
}  // namespace engine

namespace game {

class slots;

class DragingScript : public engine::Component,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler,
                      public engine::ContactListener {
public:
    // The word being dragged now; none between drags. An accepted word stays named until the next
    // drag begins (it gets no drag end).
    static inline engine::Ref<engine::GameObject> objectDrag;

    glm::vec3 startPosition{0.0f};
    engine::Ref<engine::GameObject> startparent;

    // The pointer-hit switch of the whole word (its face and its label).
    engine::Ref<engine::CanvasGroup> hits;
    // The 2D trigger area, off between drags.
    engine::Ref<engine::BoxCollider2D> area;

    void on_begin_drag(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;
    void on_end_drag(const engine::PointerEvent& e) override;
    void on_trigger_enter_2d(engine::Collider2D& other) override;
    void on_disable() override;

private:
    void take_hits(bool take);
    void light(slots* slot);

    engine::Ref<slots> lit_;
};

}  // namespace game
