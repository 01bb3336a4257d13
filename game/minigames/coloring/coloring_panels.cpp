/*
 * Builds the whole colouring panel in code: a canvas with the manager on its root, a framed board,
 * the drawing as two stacked layers, a hint and the confetti. The build function also does the
 * wiring, giving the manager its pictures, its lower image and its confetti, and joining the
 * scratch layer's completion to GameComplete. Which drawing is seen is left open here, since the
 * manager chooses it when it is enabled.
 */
#include "game/minigames/coloring/coloring_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scratch_layer.h"
#include "game/core/ui_kit.h"
#include "game/minigames/coloring/coloring_game_manager.h"
#include "game/minigames/coloring/drawings.h"
#include "game/minigames/coloring/scratch_hint.h"
#include "game/minigames/screen_confetti.h"

namespace game {

namespace {

using engine::GameObject;

constexpr glm::vec2 kBoardSize{1120.0f, 600.0f};
// With the 28 units the frame adds, the board's surround is 628 high and reaches from 278 above
// the centre to 350 below it, which fits a canvas 720 high with 10 to spare at the bottom.
constexpr glm::vec2 kBoardAt{0.0f, -36.0f};  // clear of the objective bar at the top
constexpr glm::vec2 kDrawingSize{810.0f, 540.0f};  // the drawings' 3:2
constexpr float kBrushRadius = 38.0f;  // about a child's fingertip at 1280x720
const glm::vec4 kFrame{0.36f, 0.74f, 0.98f, 1.0f};
const glm::vec4 kPaper{1.0f, 0.98f, 0.92f, 1.0f};

// Creates a child of fixed size, offset by `at` from its anchor. The parent supplies the world, so
// it must already belong to one.
GameObject* placed(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 at) {
    GameObject* o = parent.world().create(name, &parent);
    auto* rt = o->add_component<engine::RectTransform>();
    rt->size_delta = size;
    rt->set_anchored_position(at);
    return o;
}

// At x = 480 the picture covers 420 to 540, between the drawing's edge at 405 and the board's at
// 560; -480 mirrors that on the left.
void side_picture(GameObject& board, const char* name, const char* emoji, float x) {
    GameObject* o = placed(board, name, {120.0f, 120.0f}, {x, -120.0f});
    ui_kit::put_image(*o, engine::named_sprite(emoji), colour::white, false)->preserve_aspect = true;
}

}  // namespace

engine::Prefab make_coloring_panel() {
    return {"ColoringPanel", [](GameObject& root) {
                root.add_component<engine::RectTransform>();
                auto* canvas = root.add_component<engine::Canvas>();
                canvas->sort_order = kColoringCanvasOrder;
                canvas->expand = true;  // the whole drawing in sight on any screen
                auto* manager = root.add_component<ColoringGameManager>();
                // The three lists are filled from the same index, which keeps the equal order and
                // length the manager relies on. The drawings are painted on first use, so the
                // first panel built may bear that cost.
                for (std::size_t i = 0; i < coloring::drawings().size(); ++i) {
                    manager->paintedSprites.push_back(coloring::painted_drawings()[i].coloured);
                    manager->unpaintedSprites.push_back(coloring::painted_drawings()[i].lines);
                    manager->drawingNames.push_back(coloring::drawings()[i].name);
                }

                // The frame is 28 units larger than the board on the same centre, which leaves a
                // border of 14 on every side. It is created first so that the board lies over it.
                GameObject* frame = placed(root, "Frame", kBoardSize + glm::vec2(28.0f), kBoardAt);
                ui_kit::put_image(*frame, ui_kit::rounded_sprite(574, 314, 30.0f), kFrame);
                GameObject* board = placed(root, "Board", kBoardSize, kBoardAt);
                ui_kit::put_image(*board, ui_kit::rounded_sprite(560, 300, 24.0f), kPaper);
                side_picture(*board, "Crayon", "emoji:🖍️", -480.0f);
                side_picture(*board, "Palette", "emoji:🎨", 480.0f);

                GameObject* drawing = placed(*board, "Drawing", kDrawingSize, {0.0f, 0.0f});
                GameObject* coloured = ui_kit::add_stretched(root.world(), "Coloured", drawing, {0.0f, 0.0f}, {1.0f, 1.0f});
                // No sprite yet: the manager puts the chosen drawing's coloured version here in
                // on_enable.
                engine::Image* below = ui_kit::put_image(*coloured, nullptr, colour::white, false);
                manager->paintedSpriteRenderer = engine::Ref<engine::Image>(below);

                // Stretched over the same parent as the coloured picture, so page and picture line
                // up, and created after it so that the page covers it.
                GameObject* card = ui_kit::add_stretched(root.world(), "ScratchCard", drawing, {0.0f, 0.0f}, {1.0f, 1.0f});
                auto* layer = card->add_component<engine::ScratchLayer>();
                layer->brush_radius = kBrushRadius;
                layer->brush_softness = 0.45f;
                layer->complete_share = kColoringCompleteShare;
                ui_kit::mark(*card, engine::ScreenRole::Image, "scratch");
                // The callback holds a Ref, not the bare pointer, so a notification that comes
                // after the manager has gone finds null and does nothing.
                engine::Ref<ColoringGameManager> game(manager);
                layer->on_complete.add([game] {
                    if (ColoringGameManager* m = game.get()) m->GameComplete();
                });

                // Created after the card, so the finger shows above the page. It takes the layer
                // to know when scratching has begun.
                GameObject* hint = placed(*drawing, "Hint", {120.0f, 120.0f}, {0.0f, -60.0f});
                ui_kit::put_image(*hint, engine::named_sprite("emoji:👆"), colour::white, false)->preserve_aspect = true;
                hint->add_component<coloring::ScratchHint>()->layer = engine::Ref<engine::ScratchLayer>(layer);

                // Sits low on the board: its centre is 200 below the middle, 100 above the bottom
                // edge.
                GameObject* burst = placed(*board, "Confetti", {10.0f, 10.0f}, {0.0f, -200.0f});
                auto* confetti = burst->add_component<ScreenConfetti>();
                confetti->count = 36;
                const engine::SpriteRef dot = ui_kit::rounded_sprite(24, 24, 12.0f);
                // The dot is listed twice and the star once, so 36 pieces shared out evenly over
                // the list would be 24 dots and 12 stars.
                confetti->shapes = {{engine::named_sprite("emoji:⭐"), glm::vec2(56.0f), false},
                                    {dot, glm::vec2(22.0f)},
                                    {dot, glm::vec2(22.0f)}};
                confetti->colours = {colour::berry,        colour::sea,   colour::sun,
                                     colour::screen_grass, colour::grape, colour::screen_orange};
                confetti->seconds = 1.8f;
                confetti->fade = 1.0f / 3.0f;
                confetti->start_jitter = 0.2f;
                confetti->speed_min = 450.0f;
                confetti->speed_max = 900.0f;
                confetti->gravity = 1100.0f;
                confetti->spread = 50.0f;
                confetti->scatter_min = {-60.0f, -40.0f};
                confetti->scatter_max = {60.0f, 0.0f};
                // Called after the count, shapes and colours are set, so the pieces can be made
                // from them while the panel is being built.
                confetti->make_pieces();
                manager->particles = engine::Ref<ScreenConfetti>(confetti);
            }};
}

}  // namespace game
