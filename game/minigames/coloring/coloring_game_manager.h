#pragma once
// The scratch colouring game (lesson 10), on the root object of its panel. When shown it draws one
// of its drawings at random: the scratch layer among its children is covered with that drawing's
// page to colour, and the picture under the layer shows the coloured version. What decides that
// the drawing is done is the scene's wiring (the layer's notification at its share of the drawing
// uncovered) calling GameComplete: confetti and a winning cue, and two seconds of game time later
// the hand-back, which destroys this object and with it the whole panel.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/sprite.h"
#include "game/activity/activity.h"

namespace engine {
class Image;
class ScratchLayer;
}  // namespace engine

namespace game {

class ScreenConfetti;

class ColoringGameManager : public Activity {
public:
    ColoringGameManager() : Activity("ColoringGameManager", {CleanUp::DestroyObject, 0.0}) {}

    std::vector<engine::SpriteRef> paintedSprites;
    // In the same order, at least as many.
    std::vector<engine::SpriteRef> unpaintedSprites;
    // What each drawing shows, in words, for the screen tree (optional, same order).
    std::vector<std::string> drawingNames;
    engine::Ref<engine::ScratchLayer> scratchCard;
    engine::Ref<engine::Image> paintedSpriteRenderer;
    engine::Ref<ScreenConfetti> particles;

    // The drawing drawn when last shown, or -1.
    int chosen() const { return chosen_; }

    void on_enable() override;

    // Starts the end of the game; later calls do nothing.
    void GameComplete();
    engine::Sequence CompleteSequence();

private:
    int chosen_ = -1;
    bool completing_ = false;
};

}  // namespace game
