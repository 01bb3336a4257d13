#pragma once
// A cut-scene camera's script: ActivateBus() plays its timeline (the director, usually on another
// object, whose tracks show this camera and move the scene); DeactivateCutsceneCamera() hides its
// own object, for the timeline's last callback or a control to call.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Timeline;
}

namespace game {

class NewCameraScript : public engine::Component {
public:
    engine::Ref<engine::Timeline> playableDirector;

    void ActivateBus();
    void DeactivateCutsceneCamera();
};

}  // namespace game
