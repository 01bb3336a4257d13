#pragma once
// A pressable control: calls its on_click listeners on a click (down and up on it, no drag), when
// it and every group above it are interactable. Its `target_image` (or, unset, the image on its own
// object) is drawn tinted by tint(), with round corners when it has no sprite (ui_draw_list.h).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Image;

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    bool interactable = true;
    Ref<Image> target_image;
    glm::vec4 normal_colour{1.0f};
    glm::vec4 pressed_colour{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled_colour{0.78f, 0.78f, 0.78f, 0.5f};
    Event<> on_click;

    // Interactable here and in every CanvasGroup above.
    bool is_interactable() const;
    // Held down on it: the pointer went down here and is still over it.
    bool pressed() const;
    glm::vec4 tint() const;

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_pointer_click(const PointerEvent& e) override;
    void on_enable() override;
    void on_disable() override;

private:
    bool held_ = false;
};

}  // namespace engine
