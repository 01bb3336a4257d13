#include "game/minigames/sort_match/sort_match_panels.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/minigames/sort_match/draging_new.h"
#include "game/minigames/sort_match/maingame.h"
#include "game/minigames/sort_match/number_script.h"
#include "game/minigames/sort_match/profession.h"
#include "game/minigames/sort_match/shape_script.h"
#include "game/minigames/sort_match/slots2.h"
#include "game/minigames/sort_match/sort_match_content.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Prefab;
using sort_match::ShapeStyle;

constexpr float kPiece = 128.0f;  // a finger-sized piece at 1280x720
constexpr float kSlot = 164.0f;
constexpr float kHolder = 168.0f;
constexpr float kGridTop = 0.93f;  // of the board's height

const glm::vec4 kFrame{0.22f, 0.55f, 0.95f, 1.0f};
const glm::vec4 kBoard{1.0f, 0.97f, 0.88f, 1.0f};
const glm::vec4 kTray{0.80f, 0.91f, 1.0f, 1.0f};
const glm::vec4 kSlotFace{0.96f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kTileInk{1.0f, 1.0f, 1.0f, 1.0f};
// Piece tiles take these in turn.
const glm::vec4 kTiles[] = {colour::berry, colour::sea, colour::grape, colour::screen_orange, colour::screen_grass};

GameObject* stretched(GameObject& parent, const std::string& name, glm::vec2 anchor_min, glm::vec2 anchor_max) {
    return ui_kit::add_stretched(parent.world(), name, &parent, anchor_min, anchor_max);
}

// A fixed-size child centred in its parent.
GameObject* centred(GameObject& parent, const std::string& name, glm::vec2 size) {
    GameObject* o = parent.world().create(name, &parent);
    auto* rt = o->add_component<engine::RectTransform>();
    rt->size_delta = size;
    return o;
}

engine::SpriteRef tile_sprite() { return ui_kit::rimmed_sprite(128, 128, 30.0f, 7.0f, 255, 255, 255, 0.78f); }

// What a piece or a picture shows on its root.
using Face = std::function<void(GameObject& root)>;

// A piece: `label` in words, matching the picture of the same `tag`.
Prefab piece(const std::string& label, const std::string& tag, Face face) {
    return {label, [label, tag, face = std::move(face)](GameObject& root) {
                auto* rt = root.add_component<engine::RectTransform>();
                rt->size_delta = glm::vec2(kPiece);
                root.set_tag(tag);
                face(root);
                root.add_component<engine::CanvasGroup>();
                root.add_component<DRagingNEW>();
                ui_kit::mark(root, engine::ScreenRole::Piece, "piece")->label = label;
            }};
}

// A picture laid into a slot, inset from its face; it takes no touches, so a drop lands on the slot.
Prefab picture(const std::string& label, const std::string& tag, Face face) {
    return {label, [tag, face = std::move(face)](GameObject& root) {
                auto* rt = root.add_component<engine::RectTransform>();
                rt->set_anchors(glm::vec2(0.0f), glm::vec2(1.0f));
                rt->size_delta = glm::vec2(-20.0f);
                root.set_tag(tag);
                face(root);
            }};
}

void glyph(GameObject& on, const std::string& text, float size, glm::vec4 ink, glm::vec2 min = glm::vec2(0.0f),
           glm::vec2 max = glm::vec2(1.0f)) {
    ui_kit::put_text(*stretched(on, "Glyph", min, max), text, size, ink);
}

void emoji(GameObject& on, const std::string& sequence, glm::vec2 min = glm::vec2(0.0f),
           glm::vec2 max = glm::vec2(1.0f)) {
    GameObject* o = stretched(on, "Picture", min, max);
    ui_kit::put_image(*o, engine::named_sprite("emoji:" + sequence), glm::vec4(1.0f), false)->preserve_aspect = true;
}

// A coloured tile with a white letter or number: the tile takes the touches of the piece.
Face tile_with_text(engine::SpriteRef tile, glm::vec4 colour, std::string text, float size) {
    return [tile = std::move(tile), colour, text = std::move(text), size](GameObject& root) {
        ui_kit::put_image(root, tile, colour);
        glyph(root, text, size, kTileInk);
    };
}

Face tile_with_emoji(engine::SpriteRef tile, std::string sequence) {
    return [tile = std::move(tile), sequence = std::move(sequence)](GameObject& root) {
        ui_kit::put_image(root, tile, colour::butter);
        emoji(root, sequence, glm::vec2(0.12f), glm::vec2(0.88f));
    };
}

struct Board {
    GameObject* board;
    GameObject* holder;
    std::vector<engine::Ref<GameObject>> slots;
};

// The holder breathes, inviting a touch; the game plays and pauses it.
void add_breathing(GameObject& holder) {
    auto* tween = holder.add_component<engine::Tween>();
    tween->property = engine::TweenProperty::Scale;
    tween->from = glm::vec3(1.0f);
    tween->to = glm::vec3(1.07f, 1.07f, 1.0f);
    tween->duration = 0.7f;
    tween->loops = -1;
    tween->loop_type = engine::LoopType::Yoyo;
    tween->ease = engine::Ease::InOutSine;
}

// Frame, board, the tray with the holder on the left and a 3x3 grid of slots on the right.
Board build_board(GameObject& root) {
    auto* rt = root.add_component<engine::RectTransform>();
    rt->fill_parent();
    // Plain colours: a stretched picture would blow its corners up over the whole board.
    ui_kit::put_image(root, nullptr, kFrame);
    Board out{};
    out.board = stretched(root, "Board", {0.015f, 0.025f}, {0.985f, 0.975f});
    ui_kit::put_image(*out.board, nullptr, kBoard);

    // The school's objective bar hangs over the top of the board: the grid starts clear below it.
    GameObject* grid = stretched(*out.board, "Slots", {0.285f, 0.02f}, {0.985f, kGridTop});
    const engine::SpriteRef face = ui_kit::rimmed_sprite(128, 128, 28.0f, 5.0f, 255, 255, 255, 0.82f);
    for (int i = 0; i < 9; ++i) {
        const float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
        GameObject* cell = stretched(*grid, "Cell" + std::to_string(i), {col / 3.0f, 1.0f - (row + 1.0f) / 3.0f},
                                     {(col + 1.0f) / 3.0f, 1.0f - row / 3.0f});
        GameObject* slot = centred(*cell, "Slot", glm::vec2(kSlot));
        ui_kit::put_image(*slot, face, kSlotFace);
        slot->add_component<slots2>()->idle = kSlotFace;
        ui_kit::mark(*slot, engine::ScreenRole::Slot, "slot");
        out.slots.emplace_back(slot);
    }
    // The tray comes after the slots, so that a piece dragged from it is drawn over them.
    // Level with the grid's middle.
    const float tray_low = (0.02f + kGridTop) * 0.5f - 0.3f;
    GameObject* tray = stretched(*out.board, "Tray", {0.025f, tray_low}, {0.255f, tray_low + 0.6f});
    // Drawn in the tray's own proportions, so its corners stay round.
    ui_kit::put_image(*tray, ui_kit::rounded_sprite(120, 180, 26.0f), kTray, false);
    out.holder = centred(*tray, "MainSlote", glm::vec2(kHolder));
    ui_kit::put_image(*out.holder, ui_kit::rounded_sprite(96, 96, 48.0f), colour::white, false);
    add_breathing(*out.holder);
    return out;
}

// The fields are set while the board is still asleep: the game deals when it wakes.
template <class Game>
Game& add_game(const Board& b) {
    auto* game = b.board->add_component<Game>();
    game->SLOTE = b.slots;
    game->MainSlote = b.holder;
    return *game;
}

}  // namespace

Prefab make_letters_panel() {
    return {"LettersPanel", [](GameObject& root) {
                const Board b = build_board(root);
                auto& game = add_game<mAINgAME>(b);
                const engine::SpriteRef tile = tile_sprite();
                int n = 0;
                for (const auto& entry : sort_match::letter_animals()) {
                    const std::string capital(1, entry.capital);
                    const std::string small(1, static_cast<char>(std::tolower(static_cast<unsigned char>(entry.capital))));
                    game.Alphabet.push_back(piece(capital, capital, tile_with_text(tile, kTiles[n++ % 5], capital, 88.0f)));
                    game.SmallAlphabet.push_back(picture(small, capital, [small](GameObject& r) {
                        glyph(r, small, 96.0f, colour::ink);
                    }));
                    game.Animals.push_back(picture(entry.animal, capital, [e = entry.emoji](GameObject& r) {
                        emoji(r, e);
                    }));
                }
            }};
}

Prefab make_numbers_panel() {
    return {"NumbersPanel", [](GameObject& root) {
                const Board b = build_board(root);
                auto& game = add_game<NumberScript>(b);
                const engine::SpriteRef tile = tile_sprite();
                for (int v = sort_match::kLowestNumber; v <= sort_match::kHighestNumber; ++v) {
                    const std::string number = std::to_string(v);
                    game.NUMBERobject.push_back(piece(number, number, tile_with_text(tile, kTiles[v % 5], number, 80.0f)));
                    // The number over its ten-frame: a child who cannot read it yet can count it.
                    game.NUMBERS.push_back(picture(number, number, [number, v](GameObject& r) {
                        glyph(r, number, 64.0f, colour::ink, {0.0f, 0.42f}, {1.0f, 1.0f});
                        GameObject* dots = stretched(r, "TenFrame", {0.04f, 0.04f}, {0.96f, 0.42f});
                        ui_kit::put_image(*dots, sort_match::ten_frame_sprite(v), colour::sea, false)->preserve_aspect =
                            true;
                    }));
                }
            }};
}

Prefab make_professions_panel() {
    return {"ProfessionsPanel", [](GameObject& root) {
                const Board b = build_board(root);
                auto& game = add_game<Profession>(b);
                const engine::SpriteRef tile = tile_sprite();
                for (const auto& entry : sort_match::profession_tools()) {
                    game.Profession_Icon.push_back(piece(entry.tool, entry.profession, tile_with_emoji(tile, entry.tool_emoji)));
                    game.Profession_Character.push_back(picture(entry.profession, entry.profession,
                                                                [e = entry.person](GameObject& r) { emoji(r, e); }));
                }
            }};
}

Prefab make_shapes_panel() {
    return {"ShapesPanel", [](GameObject& root) {
                const Board b = build_board(root);
                auto& game = add_game<ShapEScript>(b);
                for (const auto& shape : sort_match::coloured_shapes()) {
                    const std::string label = shape.label();
                    const engine::SpriteRef solid = sort_match::shape_sprite(shape.form, ShapeStyle::Solid);
                    const engine::SpriteRef outline = sort_match::shape_sprite(shape.form, ShapeStyle::Outline);
                    const glm::vec4 rgba = shape.rgba;
                    game.Shapes.push_back(piece(label, label, [solid, rgba](GameObject& r) {
                        ui_kit::put_image(r, solid, rgba)->preserve_aspect = true;
                    }));
                    game.SHAPES_STOCKS.push_back(picture(label, label, [outline, rgba](GameObject& r) {
                        ui_kit::put_image(*stretched(r, "Outline", glm::vec2(0.0f), glm::vec2(1.0f)), outline, rgba, false)
                            ->preserve_aspect = true;
                    }));
                }
            }};
}

}  // namespace game
