/*
 * Builds the word-arranging board as a prefab: a tinted backdrop, the board that carries MANAGER,
 * one exercise panel per sentence and a frame of colliders. Each sentence is split into words, and
 * each word's width is worked out once and used for both its slot and its piece. Slots are laid
 * out in sentence order and pieces in a shuffled order, and a slot and its piece carry the same
 * word as their tag. The panels are created inactive and handed to MANAGER in sentence order, and
 * one cache of faces serves the whole build.
 */
#include "game/minigames/words/word_panels.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>

#include "engine/core/expect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/minigames/words/draging_script.h"
#include "game/minigames/words/get_values.h"
#include "game/minigames/words/manager.h"
#include "game/minigames/words/slots.h"

namespace game {

namespace {

using engine::GameObject;

const std::array<WordSentence, 8> kSentences{{
    {"The cat sleeps", "emoji:🐱"},
    {"I like red apples", "emoji:🍎"},
    {"The sun is hot", "emoji:🌞"},
    {"A fish can swim", "emoji:🐟"},
    {"The dog runs fast", "emoji:🐶"},
    {"We eat cake", "emoji:🎂"},
    {"Birds can fly", "emoji:🐦"},
    {"I see the moon", "emoji:🌙"},
}};

// Tiles dark enough for white letters.
constexpr std::array<glm::vec4, 5> kTiles{{
    {0.20f, 0.48f, 0.90f, 1.0f},  // blue
    {0.86f, 0.25f, 0.45f, 1.0f},  // raspberry
    {0.52f, 0.32f, 0.82f, 1.0f},  // purple
    {0.15f, 0.58f, 0.33f, 1.0f},  // green
    {0.90f, 0.45f, 0.10f, 1.0f},  // orange
}};
const glm::vec4 kFrame{0.36f, 0.74f, 0.98f, 1.0f};
const glm::vec4 kBoard{1.0f, 0.98f, 0.90f, 1.0f};
const glm::vec4 kSlotRest{0.92f, 0.90f, 0.84f, 1.0f};
const glm::vec4 kSlotLit{1.0f, 0.86f, 0.30f, 1.0f};
const glm::vec4 kSlotFilled{0.74f, 0.92f, 0.70f, 1.0f};
const glm::vec4 kTrace{0.27f, 0.16f, 0.55f, 0.30f};

constexpr float kFont = 52.0f;
constexpr float kSlotMargin = 24.0f;    // a slot is this much wider and taller than its word
constexpr float kWordGap = 36.0f;       // between the word pieces of the lower row
constexpr float kSlotGap = 20.0f;
constexpr float kRowWidth = 900.0f;     // both rows fit the board of a 1000-wide classroom panel
constexpr float kAreaShare = 0.5f;      // the trigger area is the middle half of the word
// The frame: bands this thick just outside the board on every side, long enough for any screen.
constexpr float kFrameThickness = 600.0f;
constexpr float kFrameLength = 4000.0f;

GameObject* stretched(GameObject& parent, const std::string& name, glm::vec2 anchor_min, glm::vec2 anchor_max) {
    return ui_kit::add_stretched(parent.world(), name, &parent, anchor_min, anchor_max);
}

// A child centred on the row's middle line, `x` from its centre.
GameObject* placed(GameObject& row, const std::string& name, glm::vec2 size, float x) {
    GameObject* o = row.world().create(name, &row);
    auto* rt = o->add_component<engine::RectTransform>();
    rt->size_delta = size;
    rt->set_anchored_position({x, 0.0f});
    return o;
}

// Centres of `widths` laid side by side with `gap` between them, around 0.
std::vector<float> centres(const std::vector<float>& widths, float gap) {
    // There is one gap fewer than there are words. The empty case is handled apart because size()
    // - 1 on an unsigned zero would wrap to a huge number.
    const float total = std::accumulate(widths.begin(), widths.end(), 0.0f) +
                        gap * static_cast<float>(widths.empty() ? 0 : widths.size() - 1);
    engine::expect(total <= kRowWidth, "a word-arranging row is wider than the board");
    std::vector<float> out;
    // x is the left edge of the next item. Widths 100 and 200 with a gap of 20 total 320, so x
    // starts at -160: the first centre is -110, x moves to -40, and the second centre is 60.
    float x = -0.5f * total;
    for (float w : widths) {
        out.push_back(x + 0.5f * w);
        x += w + gap;
    }
    return out;
}

// An order of n words that is not the sentence's own (for two words or more).
std::vector<int> shuffled_order(engine::Random& random, int n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // With fewer than two words the sentence's own order is the only one, so the loop below would
    // never end.
    if (n < 2) return order;
    const std::vector<int> in_sentence = order;
    do {
        // Swaps each place, from the last down, with a random place at or before it. The upper
        // bound of range() is exclusive, so i + 1 lets a word stay where it is.
        for (int i = n - 1; i > 0; --i) std::swap(order[static_cast<std::size_t>(i)],
                                                  order[static_cast<std::size_t>(random.range(0, i + 1))]);
    } while (order == in_sentence);
    return order;
}

class Faces {
public:
    // A white rounded face of about this size, tinted by the image; one per size.
    engine::SpriteRef of(glm::vec2 size) {
        // The sprite is made at half the canvas size, in whole numbers: a 158 by 100 word asks for
        // 79 by 50. Sizes that round down to the same pair share one face.
        const int w = static_cast<int>(size.x / 2.0f), h = static_cast<int>(size.y / 2.0f);
        // Looking up a new size inserts an empty entry, and the reference lets the next line fill
        // it in place.
        auto& s = faces_[{w, h}];
        if (!s) s = ui_kit::rounded_sprite(w, h, 14.0f);
        return s;
    }

private:
    std::map<std::pair<int, int>, engine::SpriteRef> faces_;
};

void build_slot(GameObject& row, const std::string& word, float width, float x, Faces& faces) {
    // The margin is added here, 12 units on each side of the word, so callers pass the bare word
    // width.
    const glm::vec2 size{width + kSlotMargin, kWordHeight + kSlotMargin};
    GameObject* o = placed(row, "Slot " + word, size, x);
    o->set_tag(word);
    auto* slot = o->add_component<slots>();
    slot->face = engine::Ref<engine::Image>(ui_kit::put_image(*o, faces.of(size), kSlotRest));
    slot->rest_colour = kSlotRest;
    slot->lit_colour = kSlotLit;
    slot->filled_colour = kSlotFilled;
    engine::Accessible* mark = ui_kit::mark(*o, engine::ScreenRole::Slot, "slot");
    mark->label = word;
    slot->mark = engine::Ref<engine::Accessible>(mark);
    // A sibling drawn over the empty face: the slot's first child is the word placed in it.
    GameObject* trace = placed(row, "Trace " + word, size, x);
    ui_kit::put_text(*trace, word, kFont, kTrace);
    slot->trace = engine::Ref<GameObject>(trace);
}

void build_word(GameObject& row, const std::string& word, float width, float x, glm::vec4 tile, Faces& faces) {
    const glm::vec2 size{width, kWordHeight};
    GameObject* o = placed(row, "Word " + word, size, x);
    o->set_tag(word);
    ui_kit::put_image(*o, faces.of(size), tile);
    ui_kit::put_text(*stretched(*o, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), word, kFont, colour::white);
    ui_kit::mark(*o, engine::ScreenRole::Piece, "piece")->label = word;
    auto* drag = o->add_component<DragingScript>();
    // The drag script gets direct refs to the canvas group and to the trigger area, so both have
    // to be added to this same object.
    drag->hits = engine::Ref<engine::CanvasGroup>(o->add_component<engine::CanvasGroup>());
    auto* area = o->add_component<engine::BoxCollider2D>();
    area->is_trigger = true;
    // A 158 by 100 word gets a 79 by 50 area, so a quarter of its width can hang over the board's
    // edge before the area reaches the frame.
    area->size = size * kAreaShare;
    // The area starts switched off, so a piece resting in its row has no active trigger.
    area->set_enabled(false);
    drag->area = engine::Ref<engine::BoxCollider2D>(area);
}

GameObject* build_exercise(GameObject& board, int index, const WordSentence& sentence, Faces& faces) {
    GameObject* panel = stretched(board, "Exercise " + std::to_string(index), {0.0f, 0.0f}, {1.0f, 1.0f});
    // Switched off before its contents go in and left that way by this builder.
    panel->set_active(false);
    const std::vector<std::string> words = words_of(sentence);
    // The number of words in the sentence, which is also the number of slots and of pieces on this
    // panel.
    panel->add_component<get_values>()->b = static_cast<int>(words.size());

    GameObject* picture = stretched(*panel, "Picture", {0.35f, 0.62f}, {0.65f, 0.97f});
    ui_kit::put_image(*picture, engine::named_sprite(sentence.picture), colour::white, false)->preserve_aspect = true;

    std::vector<float> widths;
    // Indexed by place in the sentence; the lower row has to reorder these before it is laid out.
    for (const std::string& w : words) widths.push_back(word_width(w));

    GameObject* slot_row = stretched(*panel, "Slots", {0.0f, 0.38f}, {1.0f, 0.60f});
    std::vector<float> slot_widths;
    // The row is spaced by the full slot widths, while build_slot() below is given the bare ones
    // and adds the margin itself. Passing these on would count the margin twice.
    for (float w : widths) slot_widths.push_back(w + kSlotMargin);
    const std::vector<float> slot_x = centres(slot_widths, kSlotGap);
    for (std::size_t i = 0; i < words.size(); ++i) build_slot(*slot_row, words[i], widths[i], slot_x[i], faces);

    GameObject* word_row = stretched(*panel, "Words", {0.0f, 0.05f}, {1.0f, 0.31f});
    const std::vector<int> order = shuffled_order(board.world().random(), static_cast<int>(words.size()));
    std::vector<float> row_widths;
    // centres() works from left to right, so the widths must be in row order. With order {2, 0, 1}
    // the third word's width comes first.
    for (int i : order) row_widths.push_back(widths[static_cast<std::size_t>(i)]);
    const std::vector<float> word_x = centres(row_widths, kWordGap);
    for (std::size_t k = 0; k < order.size(); ++k) {
        // k is the place in the shuffled row and i the place in the sentence: only the position
        // follows k, while word, width and colour follow i.
        const auto i = static_cast<std::size_t>(order[k]);
        // Adding the panel index makes the colours start one further on from panel to panel. Word
        // 2 of panel 3 gets (2 + 3) % 5 = 0, blue. Up to five words on a panel have different
        // colours.
        build_word(*word_row, words[i], widths[i], word_x[k], kTiles[(i + static_cast<std::size_t>(index)) % kTiles.size()],
                   faces);
    }
    return panel;
}

// Bands just outside the board's four edges; a word's trigger area that reaches one is sent back.
void build_frame(GameObject& board) {
    struct Band {
        const char* name;
        glm::vec2 anchor, offset, size;
    };
    // Each band's centre lies half its thickness beyond the edge, so its inner side meets the edge
    // exactly: the left band spans -600 to 0 from the board's left side.
    const float half = 0.5f * kFrameThickness;
    for (const Band& b : {Band{"Frame left", {0.0f, 0.5f}, {-half, 0.0f}, {kFrameThickness, kFrameLength}},
                          Band{"Frame right", {1.0f, 0.5f}, {half, 0.0f}, {kFrameThickness, kFrameLength}},
                          Band{"Frame top", {0.5f, 1.0f}, {0.0f, half}, {kFrameLength, kFrameThickness}},
                          Band{"Frame bottom", {0.5f, 0.0f}, {0.0f, -half}, {kFrameLength, kFrameThickness}}}) {
        GameObject* o = board.world().create(b.name, &board);
        o->set_tag("frame");
        auto* rt = o->add_component<engine::RectTransform>();
        // Both anchors are the same point, so size_delta is the band's whole size and does not
        // grow with the board.
        rt->set_anchors(b.anchor, b.anchor);
        rt->size_delta = b.size;
        rt->set_anchored_position(b.offset);
        o->add_component<engine::BoxCollider2D>()->size = b.size;
    }
}

}  // namespace

const std::array<WordSentence, 8>& word_sentences() { return kSentences; }

std::vector<std::string> words_of(const WordSentence& sentence) {
    std::vector<std::string> out;
    std::istringstream in(sentence.text);
    // Reading with >> skips any run of spaces, so no empty word comes out.
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// "I" would come to 90 and is raised to 120, while "apples" gives 34 * 6 + 56 = 260. size() counts
// bytes, so a letter outside ASCII would count more than once.
float word_width(const std::string& word) {
    // Bold letters of kFont are at most about 34 units wide on average; the tile leaves room around them.
    return std::max(120.0f, 34.0f * static_cast<float>(word.size()) + 56.0f);
}

engine::Prefab make_word_arranging_panel() {
    return {"WordArrangingPanel", [](GameObject& root) {
                root.add_component<engine::RectTransform>()->fill_parent();
                ui_kit::put_image(root, nullptr, kFrame);
                // The board takes 96% of the panel's width. On a 1000-wide panel that is 960,
                // which leaves 30 units on each side of a full 900 row.
                GameObject* board = stretched(root, "MANAGER", {0.02f, 0.03f}, {0.98f, 0.97f});
                ui_kit::put_image(*board, nullptr, kBoard);
                auto* manager = board->add_component<MANAGER>();
                // Shared by all the panels, so words of equal size reuse a sprite across
                // sentences.
                Faces faces;
                for (std::size_t i = 0; i < kSentences.size(); ++i)
                    manager->geometric_PANEL.emplace_back(build_exercise(*board, static_cast<int>(i), kSentences[i], faces));
                build_frame(*board);
            }};
}

}  // namespace game
