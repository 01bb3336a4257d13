/*
 * Runs one round of scratch colouring from showing to hand-back. on_enable picks a drawing at
 * random and dresses the scratch layer and the picture beneath it from the same index, so the two
 * match. GameComplete, called from outside, fades what is left of the cover, celebrates and starts
 * CompleteSequence, which waits and then finishes the activity.
 */
#include "game/minigames/coloring/coloring_game_manager.h"

#include "engine/anim/tween_calls.h"
#include "engine/core/expect.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "engine/ui/scratch_layer.h"
#include "game/core/praise.h"
#include "game/core/sound_manager.h"
#include "game/minigames/screen_confetti.h"

namespace game {

namespace {

constexpr float kRevealSeconds = 0.8f;
// The finished picture and its confetti are seen this long before the lesson ends.
constexpr double kFinishedPictureSeconds = 2.0;

}  // namespace

void ColoringGameManager::on_enable() {
    Activity::on_enable();
    // Cleared at each showing; left set, it would make GameComplete return at once and the round
    // could not end.
    completing_ = false;
    instruct(world(), "Colour the picture with your finger!");
    // One index serves both lists, so every painted picture needs a page at the same place.
    if (!engine::expect(!paintedSprites.empty() && unpaintedSprites.size() >= paintedSprites.size(),
                        "ColoringGameManager needs its drawings, each with a page to colour"))
        return;
    chosen_ = world().random().range(0, static_cast<int>(paintedSprites.size()));
    const auto a = static_cast<std::size_t>(chosen_);
    scratchCard = engine::Ref<engine::ScratchLayer>(game_object().get_component_in_children<engine::ScratchLayer>(true));
    engine::ScratchLayer* layer = scratchCard.get();
    if (!engine::expect(layer != nullptr, "ColoringGameManager has no scratch layer among its children")) return;
    layer->set_surface(unpaintedSprites[a]);
    layer->colour.a = 1.0f;
    if (engine::Image* below = paintedSpriteRenderer.get()) below->sprite = paintedSprites[a];
    if (auto* mark = layer->game_object().get_component<engine::Accessible>()) {
        mark->enabled = true;
        // Names are optional, so a list shorter than the drawings gives an empty label instead of
        // a read past its end.
        mark->label = a < drawingNames.size() ? drawingNames[a] : "";
    }
}

void ColoringGameManager::GameComplete() {
    // A repeated call stops here, before it can record a second move or start a second ending.
    if (completing_) return;
    completing_ = true;
    record_move("scratch", true);
    // The picture is done: what is still covered fades away, and there is nothing left to rub.
    if (engine::ScratchLayer* layer = scratchCard.get()) {
        engine::tween_opacity(layer->game_object(), 0.0f, kRevealSeconds);
        if (auto* mark = layer->game_object().get_component<engine::Accessible>()) mark->enabled = false;
    }
    if (ScreenConfetti* confetti = particles.get()) confetti->play();
    if (SoundManager* sound = world().find_object_of_type<SoundManager>()) sound->winningSOUND_fun();
    start_sequence(CompleteSequence());
}

engine::Sequence ColoringGameManager::CompleteSequence() {
    co_await engine::wait_seconds(kFinishedPictureSeconds);
    finish();
}

}  // namespace game
