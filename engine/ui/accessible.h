#pragma once
// Marks what a child sees that is not a UI control (3D objects: the guidance arrow, the character,
// signs, pieces ...), or gives a control a meaning (tag) or a role of its own, for the ScreenTree.
// On a UI object it lists the object with its role; on any other object (no RectTransform) the
// object is projected through the main camera.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/screen_tree.h"

namespace engine {

class Accessible : public Component {
public:
    ScreenRole role = ScreenRole::Image;
    std::string label;  // "" takes the first active Text in the subtree (3D: else its sign's text)
    std::string tag;
    bool enabled = true;
    bool selected = false;
    // 3D only: the object points along its +z (the guidance arrow); its node then says which way on
    // the ground that is as the viewer sees it (ScreenNode::pointing).
    bool points = false;
    // 3D only: the box that is seen, in the object's local space; a zero size takes the bounds of
    // the enabled MeshRenderers in its active subtree, and with none a point at local_center.
    glm::vec3 local_center{0.0f}, local_size{0.0f};

    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };
    // Computed when asked, so it follows meshes added or moved since.
    Box seen_box() const;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
