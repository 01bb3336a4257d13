/*
 * Checks the drawn button faces pixel by pixel and the layout of a button that carries a picture
 * beside its word. Faces are cached by their arguments, so the tests look both at whether two
 * sprites hold the same pixel buffer and at whether the buffers' bytes agree. The layout test
 * builds a small screen, runs one frame to have it laid out, then compares the rectangles of face,
 * word and picture.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/core/ui_kit.h"
#include "tests/support/test_world.h"

namespace {

// Pixels are stored row by row with four bytes each, red, green, blue and alpha, so channel 3 is
// the alpha. For a sprite 40 wide, the alpha at (2, 2) is byte (2 × 40 + 2) × 4 + 3 = 331.
std::uint8_t at(const engine::SpriteRef& s, int x, int y, int channel) {
    return (*s->rgba)[static_cast<std::size_t>((y * s->width + x) * 4 + channel)];
}

TEST(UiKit, RoundedSpriteHasClearCornersASoftEdgeAndItsFill) {
    const engine::SpriteRef s = game::ui_kit::rounded_sprite(40, 20, 8.0f, {1.0f, 0.5f, 0.0f, 1.0f});
    ASSERT_TRUE(s->has_pixels());
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 20);
    // The centre of pixel (0, 0) is about 10.6 from the arc's centre at (8, 8), well outside the
    // radius of 8, so it is fully clear.
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 19}, {39, 19}}) EXPECT_EQ(at(s, x, y, 3), 0) << x << "," << y;
    EXPECT_EQ(at(s, 20, 10, 3), 255);
    EXPECT_EQ(at(s, 20, 0, 3), 255);  // straight edges are fully covered
    EXPECT_EQ(at(s, 20, 10, 0), 255);
    // 0.5 × 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(at(s, 20, 10, 1), 127);
    EXPECT_EQ(at(s, 20, 10, 2), 0);
    // This pixel's centre, (2.5, 2.5), is about 7.78 from the arc's centre, so the edge at 8
    // passes through the pixel and covers it in part.
    const int soft = at(s, 2, 2, 3);  // on the corner arc
    EXPECT_GT(soft, 0);
    EXPECT_LT(soft, 255);
}

// Half of the shorter side, 9, is 4.5, so a radius of 50 must draw the same pill. The bytes are
// compared, not the buffers, because the arguments differ.
TEST(UiKit, RoundedSpriteRadiusIsAtMostHalfTheShorterSide) {
    const engine::SpriteRef pill = game::ui_kit::rounded_sprite(100, 9, 4.5f);
    const engine::SpriteRef too_round = game::ui_kit::rounded_sprite(100, 9, 50.0f);
    EXPECT_EQ(*too_round->rgba, *pill->rgba);
    EXPECT_EQ(at(pill, 50, 4, 3), 255);
}

// Faces made with the same arguments share their pixels; a face made with any other argument has
// its own, as if made alone (a face of one kind never stands for one of the other kind).
TEST(UiKit, FacesShareThePixelsOfTheSameArgumentsOnly) {
    using game::ui_kit::rimmed_sprite;
    using game::ui_kit::rounded_sprite;
    // Comparing rgba asks whether two sprites hold the same buffer; comparing *rgba asks whether
    // the bytes agree. Keeping this sprite alive keeps its buffer alive for the comparisons below.
    const engine::SpriteRef a = rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f})->rgba, a->rgba);
    const engine::SpriteRef rim = rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 100, 50, 0.5f);
    EXPECT_EQ(rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 100, 50, 0.5f)->rgba, rim->rgba);
    // Each face differs from one of the two above in a single argument, down to a rim colour one
    // step apart, so an argument left out of the cache key would show. The list keeps them all
    // alive together, so no buffer can be freed and its address used again for another.
    const std::vector<std::pair<const char*, engine::SpriteRef>> others = {
        {"wider", rounded_sprite(31, 20, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f})},
        {"taller", rounded_sprite(30, 21, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f})},
        {"rounder", rounded_sprite(30, 20, 7.0f, {1.0f, 0.5f, 0.0f, 1.0f})},
        {"red", rounded_sprite(30, 20, 6.0f, {0.9f, 0.5f, 0.0f, 1.0f})},
        {"green", rounded_sprite(30, 20, 6.0f, {1.0f, 0.4f, 0.0f, 1.0f})},
        {"blue", rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.1f, 1.0f})},
        {"alpha", rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.0f, 0.5f})},
        {"rim width", rimmed_sprite(30, 20, 6.0f, 3.0f, 200, 100, 50, 0.5f)},
        {"rim colour", rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 101, 50, 0.5f)},
        {"rim shade", rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 100, 50, 0.6f)},
    };
    for (const auto& [what, s] : others) {
        EXPECT_NE(s->rgba, a->rgba) << what;
        EXPECT_NE(s->rgba, rim->rgba) << what;
        // The bytes must differ too: a separate buffer holding the wrong face would pass the
        // checks above.
        EXPECT_NE(*s->rgba, *a->rgba) << what;
        EXPECT_NE(*s->rgba, *rim->rgba) << what;
    }
}

// A picture beside a word: the button is still found by its word, the picture is a child of its own,
// and picture and word lie apart inside the button with the word fitting its room.
TEST(UiKit, PictureSitsBesideTheWordAndTheButtonKeepsItsLabel) {
    namespace kit = game::ui_kit;
    // A label and size with the side asked for and the side expected.
    struct Case {
        const char* label;
        glm::vec2 size;
        kit::PictureSide side;
        bool picture_left;  // else above
    };
    // Auto puts the picture to the left on the wide buttons, such as 340 by 140, and above the
    // word on the square one of 104 by 104. The other two cases ask for a side outright.
    const Case cases[] = {
        {"Play", {340.0f, 140.0f}, kit::PictureSide::Auto, true},
        {"Never", {220.0f, 88.0f}, kit::PictureSide::Auto, true},
        {"More Games", {230.0f, 130.0f}, kit::PictureSide::Above, false},
        {"Pause", {104.0f, 104.0f}, kit::PictureSide::Auto, false},
        {"Privacy Policy", {300.0f, 76.0f}, kit::PictureSide::Left, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world per case, so the search below finds exactly one button.
        test::TestWorld w;
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        engine::GameObject* canvas = kit::create_screen_canvas(w.world(), "Canvas", 0);
        engine::Button* b =
            kit::add_button(w.world(), "B", canvas, c.label, c.size, {0.0f, 0.0f}, game::colour::sea, {});
        engine::Text* picture = kit::add_picture(w.world(), b->game_object(), kit::picture::play, c.side);
        // The rectangles read below are those of a laid-out screen, so a frame has to run first.
        w.frame();

        const auto found = engine::find_buttons(w.world());
        ASSERT_EQ(found.size(), 1u);
        // The picture is a text component as well, so the label found must still be the word and
        // not the picture's character.
        EXPECT_EQ(found[0].label, c.label);
        EXPECT_TRUE(found[0].reachable);
        EXPECT_EQ(picture->game_object().name(), "Picture");
        EXPECT_EQ(picture->game_object().parent(), &b->game_object());
        EXPECT_EQ(picture->text, kit::picture::play);
        // The picture lies on the button's face and must leave the taps there to the button.
        EXPECT_FALSE(picture->raycast_target);

        // The word was added with the button, before the picture, so it is the first child.
        const engine::Text* label = b->game_object().child(0)->get_component<engine::Text>();
        const engine::Rect face = b->game_object().get_component<engine::RectTransform>()->screen_rect();
        const engine::Rect word = label->game_object().get_component<engine::RectTransform>()->screen_rect();
        const engine::Rect pic = picture->game_object().get_component<engine::RectTransform>()->screen_rect();
        for (const engine::Rect& r : {word, pic}) {
            EXPECT_GE(r.min.x, face.min.x);
            EXPECT_GE(r.min.y, face.min.y);
            EXPECT_LE(r.max().x, face.max().x);
            EXPECT_LE(r.max().y, face.max().y);
        }
        EXPECT_FALSE(word.overlaps(pic));
        // Compared with the middle of the word's room, which tells the side; the overlap check
        // above already keeps the two apart.
        if (c.picture_left) EXPECT_LT(pic.max().x, word.center().x);
        else EXPECT_LT(pic.max().y, word.center().y);  // screen y runs down
        // A bold letter is at most about 0.75 of the font size wide: the word fits on one line of its room.
        EXPECT_LE(label->font_size * 0.75f * float(std::string(c.label).size()), word.size.x + 0.01f);
        // Together with the check above this sets a least width for the word's room: the 14
        // characters of "Privacy Policy" at size 18 need 14 × 0.75 × 18 = 189.
        EXPECT_GE(label->font_size, 18.0f) << "still readable beside a picture";
    }
}

}  // namespace
