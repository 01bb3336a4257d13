#pragma once
// Settings for a whole subtree: a fade, whether its controls react, whether it takes pointer hits.
// Groups nest: alphas multiply, and a false anywhere above wins.
#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks_raycasts = true;
        State with(const CanvasGroup& g) const {
            return {alpha * g.alpha, interactable && g.interactable, blocks_raycasts && g.blocks_raycasts};
        }
    };
    // The combined state of the enabled groups on an object and its ancestors.
    static State effective(const GameObject& object);

    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
