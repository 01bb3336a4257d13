#pragma once
// The morning arrivals seen while the opening holds its view of the welcome gate: the bus drives in
// along the road and halts at its stop, and children get off it and walk in through the gate
// towards the school, each with a walking gait. One Timeline on the object "Arrivals" drives all of
// it, started on the scene's first frame (after the navigation mesh is made from the bus at rest)
// and timed to the opening: the children are gone by the time the child is handed the day, and the
// bus stands at its stop from then on. When the opening is skipped ("FromNext" 1) nothing plays:
// the children never show and the bus never leaves its stop.
//
// The children have no colliders and no screen marks: nothing of them is in anyone's way, nor seen
// by the autopilot.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {
class Timeline;
}

namespace game::school_scene {

// The opening's length as the controller plays it: the fly-over, then the song over the held view.
inline constexpr double kOpeningFlyOverSeconds = 5.5;
inline constexpr double kOpeningSongSeconds = 11.3;
inline constexpr double kOpeningSeconds = kOpeningFlyOverSeconds + kOpeningSongSeconds;

// Plays the arrivals' timeline on the first frame unless the opening is skipped.
class OpeningArrivals : public engine::Component {
public:
    engine::Ref<engine::Timeline> timeline;
    void start() override;
    // The opening was skipped part way: the arrivals run to their end at once (the children gone
    // inside, the bus at its stop), as if it had played out.
    void skip();
};

// Builds "Arrivals" (its children, hidden until they step off the bus) and the timeline that moves
// them and the bus of "BusStop". Call after the grounds are built.
engine::GameObject* build_arrivals(engine::World& world);

}  // namespace game::school_scene
