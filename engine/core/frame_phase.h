#pragma once
// The fixed phases of one frame, in the order World::frame runs them.

namespace engine {

enum class FramePhase {
    Input,          // 3: pointer, touch, keys and the back key are sampled
    Contacts,       // 5: physics contacts: enter, exit and collision calls
    PointerEvents,  // 6: UI pointer events: down, click, drag, drop before drag end
    // 7: update(); 7b: late_update(); 8: sequences and invokes
    Animation,      // 9: clips, tweens, navigation agents, particles
    // 10: end-of-frame waits, deferred destruction
    Render,         // 11: drawing (none headless unless a screenshot is due)
};

}  // namespace engine
