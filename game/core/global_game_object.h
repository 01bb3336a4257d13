#pragma once
// The long-lived object that writes the first-run defaults of the saved state.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class GlobalGameObject : public engine::Component {
public:
    static inline engine::Ref<GlobalGameObject> instance;

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Writes the first-run keys unless "settingsDone12" is present; flushes after writing.
    static void first_run_initialisation(engine::World& world);
};

}  // namespace game
