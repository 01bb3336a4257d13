#pragma once
// The ad manager's two panels, built in code as children of its object, which carries a canvas of
// its own drawn above every scene (and the message popup), so they go on across scene changes:
//   "LoadingAdPanel"      a small "Loading" card at the top of the screen, a bobbing bus and three
//                         bouncing dots, while a full-screen ad is prepared; it takes no taps and
//                         covers nothing below the top edge, so a level's end keeps its buttons.
//   "NoAdAvailablePanel"  a small card "No video right now" with a sleepy television; it takes no
//                         taps, so the game goes on under it.
// Both start hidden and are listed in the screen tree as panels tagged "ad loading" and "no ad".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace game {

class AdsInappManager;

inline constexpr int ad_panels_sort_order = 1100;  // above the popup's 1000

// Gives `manager`'s object its canvas and the two panels, and sets loadingAdPanel and
// noAdAvailablePanel.
void create_ad_panels(engine::World& world, AdsInappManager& manager);

// Bounces its pieces one after another on real time, so they move on while the game is paused.
class BouncingDots : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> dots;
    float rest_y = 0.0f;
    float height = 22.0f;          // canvas units
    double period_seconds = 0.9;   // one round of every dot
    void update() override;
};

}  // namespace game
