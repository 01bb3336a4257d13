/*
 * Builds the memory game's panel in code from a table of card layouts. The prefab makes a canvas,
 * a frame carrying the MatchingGameManager and a board, then builds every layout hidden on that
 * board and hands the list to the manager, which shows one per play. Each card gets its script,
 * face, flip animator and button, and the button's click leads back to the manager by the card's
 * index. Card pictures of equal size share one back and one face sprite, and the confetti is built
 * last, on the frame.
 */
#include "game/minigames/memory/memory_panels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/anim/particle_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_kit.h"
#include "game/minigames/memory/card_flip.h"
#include "game/minigames/memory/card_script.h"
#include "game/minigames/memory/confetti_pieces.h"
#include "game/minigames/memory/matching_game_manager.h"

namespace game {

namespace {

using engine::GameObject;

constexpr glm::vec2 kCard{170.0f, 210.0f};
// For the one layout that puts six cards side by side: their centres are 165 apart, which leaves
// 15 between cards of this width.
constexpr glm::vec2 kSmallCard{150.0f, 190.0f};
// Rows clear of the objective bar, which covers the board's top edge while it shows.
constexpr float kTop = 120.0f, kBottom = -130.0f;

// Each entry holds a name, the card size, six card centres measured from the board's middle, the
// pair number at each place, and the faces by pair number. Every pair number from 1 to 3 must
// stand exactly twice, or the third match that ends the game could not be reached. The board is
// about 1007 wide, so a card's outer edge has to stay within about 503 of the middle: in "Zigzag"
// it reaches 400 + 85 = 485.
const std::vector<CardLayout> kLayouts{
    {"Grid",
     kCard,
     {{{-230.0f, kTop}, {0.0f, kTop}, {230.0f, kTop}, {-230.0f, kBottom}, {0.0f, kBottom}, {230.0f, kBottom}}},
     {1, 2, 3, 2, 3, 1},
     {{{"emoji:🐶", "dog"}, {"emoji:🐱", "cat"}, {"emoji:🐰", "rabbit"}}}},
    {"Four and two",
     kCard,
     {{{-345.0f, kTop}, {-115.0f, kTop}, {115.0f, kTop}, {345.0f, kTop}, {-115.0f, kBottom}, {115.0f, kBottom}}},
     {2, 1, 3, 1, 2, 3},
     {{{"emoji:🍎", "apple"}, {"emoji:🍌", "banana"}, {"emoji:🍇", "grapes"}}}},
    {"Two and four",
     kCard,
     {{{-115.0f, kTop}, {115.0f, kTop}, {-345.0f, kBottom}, {-115.0f, kBottom}, {115.0f, kBottom}, {345.0f, kBottom}}},
     {3, 1, 2, 3, 1, 2},
     {{{"emoji:🚗", "car"}, {"emoji:🚌", "bus"}, {"emoji:🚀", "rocket"}}}},
    {"Zigzag",
     kCard,
     {{{-400.0f, kTop}, {-240.0f, kBottom}, {-80.0f, kTop}, {80.0f, kBottom}, {240.0f, kTop}, {400.0f, kBottom}}},
     {1, 3, 2, 1, 2, 3},
     {{{"emoji:🌞", "sun"}, {"emoji:🌈", "rainbow"}, {"emoji:⭐", "star"}}}},
    {"Smile",
     kSmallCard,
     {{{-412.5f, 40.0f}, {-247.5f, -25.0f}, {-82.5f, -60.0f}, {82.5f, -60.0f}, {247.5f, -25.0f}, {412.5f, 40.0f}}},
     {2, 3, 1, 3, 2, 1},
     {{{"emoji:🐟", "fish"}, {"emoji:🐢", "turtle"}, {"emoji:🐙", "octopus"}}}},
    {"Toy grid",
     kCard,
     {{{-230.0f, kTop}, {0.0f, kTop}, {230.0f, kTop}, {-230.0f, kBottom}, {0.0f, kBottom}, {230.0f, kBottom}}},
     {3, 1, 2, 1, 3, 2},
     {{{"emoji:⚽", "ball"}, {"emoji:🎈", "balloon"}, {"emoji:🧸", "teddy"}}}},
};

const glm::vec4 kFrame = colour::sea;
const glm::vec4 kBoard{0.93f, 0.97f, 1.0f, 1.0f};
const glm::vec4 kFoundTint{0.80f, 0.95f, 0.78f, 1.0f};
constexpr float kWordSize = 32.0f;

// The back every card shares: a purple card with a white rim and rows of light dots, the same on
// every card so that nothing but the face tells two cards apart.
engine::SpriteRef back_sprite(int w, int h) {
    const float radius = 18.0f, rim = 7.0f, spacing = 26.0f, dot = 6.0f;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = ui_kit::corner_distance(w, h, radius, x, y);
            // Softens the rounded outline over one pixel: a distance of 17.5 is still opaque, 18
            // is half transparent and 18.5 is clear.
            const float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float edge = std::min({px, py, static_cast<float>(w) - px, static_cast<float>(h) - py});
            // Dots on a grid whose every other row is shifted by half a step.
            const float row = std::floor(py / spacing);
            // Even rows have no shift, odd rows 13. For the pixel centre (25.5, 36.5) the row is
            // 1, so the nearest dot centre is (26, 39), about 2.5 away and inside the dot radius
            // of 6. Left of the shift the floor gives -1, which puts that dot's centre on the
            // card's side.
            const float shift = std::fmod(row, 2.0f) * 0.5f * spacing;
            const float cx = (std::floor((px - shift) / spacing) + 0.5f) * spacing + shift;
            const float cy = (row + 0.5f) * spacing;
            const bool on_dot = std::hypot(px - cx, py - cy) < dot;
            glm::vec3 c{0.58f, 0.38f, 0.88f};
            // The rim wins over the dots. A dot pixel counts only when it is more than 13 from
            // every side, so dots near the border are cut off before they reach the white.
            if (d > radius - rim || edge < rim) c = glm::vec3(1.0f);
            else if (on_dot && edge > rim + dot) c = glm::vec3(0.75f, 0.62f, 0.98f);
            // Four bytes per pixel, row by row, with alpha last. The colour parts lie between 0
            // and 1, so the products fit a byte.
            std::uint8_t* p = pixels.data() + static_cast<std::size_t>((y * w + x) * 4);
            p[0] = static_cast<std::uint8_t>(c.r * 255.0f);
            p[1] = static_cast<std::uint8_t>(c.g * 255.0f);
            p[2] = static_cast<std::uint8_t>(c.b * 255.0f);
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return ui_kit::pixel_sprite(w, h, std::move(pixels));
}

struct Sprites {
    engine::SpriteRef back, face;
};

// One back and one face per card size.
class CardSprites {
public:
    const Sprites& of(glm::vec2 size) {
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        // The lookup creates an empty entry for a new size, and the null `back` is what tells that
        // its sprites are still to be drawn. Entries of a std::map stay where they are when others
        // are added, so a reference returned earlier remains valid while this object lives.
        Sprites& s = by_size_[{w, h}];
        if (!s.back) {
            s.back = back_sprite(w, h);
            s.face = ui_kit::rimmed_sprite(w, h, 18.0f, 5.0f, 255, 255, 255, 0.82f);
        }
        return s;
    }

private:
    std::map<std::pair<int, int>, Sprites> by_size_;
};

GameObject* stretched(GameObject& parent, const std::string& name, glm::vec2 anchor_min, glm::vec2 anchor_max) {
    return ui_kit::add_stretched(parent.world(), name, &parent, anchor_min, anchor_max);
}

// The face: the picture above its word, and the found badge in the corner (hidden until then).
void build_face(GameObject& card, const CardFace& face, const Sprites& sprites, CardScript& script) {
    // This must become the card's first child, since CardScript::face() takes child 0.
    GameObject* f = stretched(card, "Face", {0.0f, 0.0f}, {1.0f, 1.0f});
    ui_kit::put_image(*f, sprites.face, colour::white, false);
    GameObject* picture = stretched(*f, "Picture", {0.12f, 0.30f}, {0.88f, 0.92f});
    ui_kit::put_image(*picture, engine::named_sprite(face.picture), colour::white, false)->preserve_aspect = true;
    ui_kit::put_text(*stretched(*f, "Word", {0.0f, 0.06f}, {1.0f, 0.30f}), face.words, kWordSize);
    GameObject* badge = stretched(*f, "Found", {0.70f, 0.80f}, {0.98f, 0.98f});
    ui_kit::put_image(*badge, engine::named_sprite("emoji:✅"), colour::white, false)->preserve_aspect = true;
    // Hidden on its own account, not just through the face, so turning the card up does not reveal
    // it before show_found does.
    badge->set_active(false);
    script.found_badge = engine::Ref<GameObject>(badge);
    script.found_tint = kFoundTint;
    // Matches the animator, whose "ToggleOpen" starts false: the card begins face down.
    f->set_active(false);
}

GameObject* build_layout(GameObject& board, const CardLayout& layout, MatchingGameManager& manager,
                         CardSprites& sprites) {
    GameObject* root = stretched(board, layout.name, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Every layout starts hidden; MatchingGameManager::GetGame shows the one it draws.
    root->set_active(false);
    const Sprites& s = sprites.of(layout.card_size);
    std::vector<engine::Ref<CardScript>> cards;
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        const int pair = layout.pairs[i];
        // Pair numbers start at 1 because the manager uses 0 for "no card open", hence the step
        // down: pair 3 takes faces[2].
        const CardFace& face = layout.faces[static_cast<std::size_t>(pair - 1)];
        GameObject* o = board.world().create("Card " + std::to_string(i) + " " + face.words, root);
        auto* rt = o->add_component<engine::RectTransform>();
        rt->size_delta = layout.card_size;
        rt->set_anchored_position(layout.places[i]);
        engine::Image* back = ui_kit::put_image(*o, s.back, colour::white);
        auto* script = o->add_component<CardScript>();
        script->cardNo = pair;
        script->cardIndex = static_cast<int>(i);
        script->words = face.words;
        engine::Accessible* mark = ui_kit::mark(*o, engine::ScreenRole::Card, "card");
        script->mark = engine::Ref<engine::Accessible>(mark);
        build_face(*o, face, s, *script);
        // The path follows the object names given in build_face; renaming either object there
        // means changing it here.
        add_card_flip(*script, "Face/Word");
        engine::Button* button = ui_kit::make_button(back, nullptr);
        button->disabled_colour = button->normal_colour;  // an open card is not a greyed-out one
        cards.emplace_back(script);
        const int index = static_cast<int>(i);
        // Holds a Ref that is checked at each click rather than the `manager` reference, and the
        // index by value, since the handler outlives this function.
        button->on_click.add([m = engine::Ref<MatchingGameManager>(&manager), index] {
            if (MatchingGameManager* g = m.get()) g->SelectCard(index);
        });
    }
    // After each click, every card of the layout takes taps again exactly while it is face down.
    for (auto& card : cards) {
        // A second loop, because each handler copies the whole card list and the list is complete
        // only now. It is added after the SelectCard handler, as it must read the "ToggleOpen"
        // values that SelectCard has just set: after a wrong pair, the earlier card takes taps
        // again and the new one stops.
        auto* button = card->game_object().get_component<engine::Button>();
        button->on_click.add([cards] {
            for (const auto& c : cards)
                if (CardScript* script = c.get()) script->follow_toggle();
        });
    }
    return root;
}

// Bursts up from the bottom of the board and rains over the cards.
engine::ParticleSystem* build_confetti(GameObject& board) {
    // Both anchors are the same point, the middle of the parent's bottom edge, so the pieces start
    // from there.
    GameObject* o = stretched(board, "Confetti", {0.5f, 0.0f}, {0.5f, 0.0f});
    auto* system = o->add_component<engine::ParticleSystem>();
    // The burst is as large as the system's limit, so one play can send out all 90 pieces
    // together.
    system->burst_count = 90;
    system->max_particles = 90;
    system->duration = 0.0f;
    system->lifetime_min = 1.5f;
    // Kept below the manager's wait of 2 seconds, so the last pieces have faded before the game
    // hands back.
    system->lifetime_max = 1.95f;
    system->speed_min = 800.0f;
    system->speed_max = 1450.0f;
    system->size_min = 12.0f;
    system->size_max = 20.0f;
    system->gravity = {0.0f, 1100.0f, 0.0f};  // canvas units: y runs down the screen
    system->drag = 0.7f;
    system->direction = {0.0f, -1.0f, 0.0f};
    system->spread_degrees = 55.0f;
    system->colours = {colour::sun,          colour::berry, colour::sea,
                       colour::screen_grass, colour::grape, colour::screen_orange};
    auto* pieces = o->add_component<ConfettiPieces>();
    pieces->particles = engine::Ref<engine::ParticleSystem>(system);
    // One image for each particle the system may hold; particles beyond the number of images would
    // not be seen.
    pieces->make_pieces(*o, system->max_particles);
    return system;
}

}  // namespace

const std::vector<CardLayout>& card_layouts() { return kLayouts; }

engine::Prefab make_memory_cards_panel() {
    return {"MemoryCardsPanel", [](GameObject& root) {
                root.add_component<engine::RectTransform>();
                auto* canvas = root.add_component<engine::Canvas>();
                canvas->sort_order = kMemoryCardsSortOrder;
                canvas->expand = true;  // the board in sight on any screen, as the classroom's
                // Where the classroom's board is on screen.
                GameObject* frame = root.world().create("MatchingGameManager", &root);
                auto* rt = frame->add_component<engine::RectTransform>();
                // The frame's sprite is a quarter of this size each way, 260 by 150, and the
                // board's sprite is about a quarter of the board.
                rt->size_delta = {1040.0f, 600.0f};
                rt->set_anchored_position({0.0f, -20.0f});
                ui_kit::put_image(*frame, ui_kit::rounded_sprite(260, 150, 10.0f), kFrame);
                // Leaves a border of the frame showing all round: 0.016 of 1040 and 0.027 of 600
                // are both about 16 units.
                GameObject* board = stretched(*frame, "Board", {0.016f, 0.027f}, {0.984f, 0.973f});
                ui_kit::put_image(*board, ui_kit::rounded_sprite(252, 142, 8.0f), kBoard);

                // Added before the layouts because their click handlers refer to it. `games` has
                // to be filled by the time its on_enable runs, since GetGame gives up on an empty
                // list.
                auto* manager = frame->add_component<MatchingGameManager>();
                // Shared by all layouts of this panel, so the five that use the larger card draw
                // its back only once.
                CardSprites sprites;
                for (const CardLayout& layout : kLayouts)
                    manager->games.emplace_back(build_layout(*board, layout, *manager, sprites));
                // Placed on the frame beside the board, not inside a layout, so hiding layouts
                // leaves it alone and one system serves whichever layout is drawn.
                manager->confetti = engine::Ref<engine::ParticleSystem>(build_confetti(*frame));
                manager->cardFlipSound = engine::ClipLibrary::shared().get("flip");
            }};
}

}  // namespace game
