#pragma once
// Turns the primary pointer into UI events, once a frame in FramePhase::PointerEvents (any Canvas
// creates it). Per frame, in this order:
//   press:   pointer down on the top-most element that takes hits (bubbling up to a handler)
//   motion:  drag begin once the pointer has moved drag_threshold pixels while held, then a drag
//            step on every frame with motion
//   release: pointer up (to the pressed object), click (if released on the element pressed and no
//            drag began), drop (to the element under the pointer), drag end (to the dragged object)
// Components that are disabled, or on inactive objects, at the moment of an event do not get it.
// The layout of every canvas is also synced here and again in FramePhase::Animation, so Transforms
// (and colliders that follow them) see UI objects where they are drawn.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class EventSystem : public Service {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float drag_threshold = 5.0f;  // pixels

    bool pointer_pressed() const { return pressing_; }
    bool dragging() const { return dragging_; }
    GameObject* pressed_object() const { return pressed_.get(); }
    GameObject* dragged_object() const { return dragging_ ? dragged_.get() : nullptr; }

    std::vector<GameObject*> raycast_all(glm::vec2 screen_point) const;

    void process();  // the PointerEvents phase

private:
    PointerEvent make_event(glm::vec2 position) const;
    void press(glm::vec2 position);
    void motion(glm::vec2 position);
    void release(glm::vec2 position);

    World& world_;
    int hook_ = 0;
    int layout_hook_ = 0;
    bool pressing_ = false;
    bool dragging_ = false;
    bool click_possible_ = false;
    glm::vec2 press_position_{0.0f};
    glm::vec2 last_position_{0.0f};
    glm::vec2 delta_{0.0f};
    Ref<GameObject> pressed_;       // took the pointer down (down handler, else click handler)
    Ref<GameObject> click_target_;  // click handler above the pressed element
    Ref<GameObject> dragged_;       // drag handler above the pressed element
};

}  // namespace engine
