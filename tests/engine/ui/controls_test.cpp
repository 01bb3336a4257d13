/*
 * Checks image fill, slider, scroll view and button search against a small UI built anew for each
 * test. Elements are placed by centre and size in the same pixels the pointer uses, so expected
 * values follow from an element's edges. Listeners record or count change events, which shows both
 * the resulting value and whether a step was reported at all.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

TEST(test_engine_ui_Image, FillAmountStaysWithinZeroAndOne) {
    // NaN needs its own handling: a plain clamp compares false on both sides and would hand it
    // back.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f},
                                             {NAN, 0.0f},   {INFINITY, 1.0f}};
    uitest::UiFixture f;
    Image* image = f.image("bar", {100, 100})->get_component<Image>();
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        image->set_fill_amount(in);
        EXPECT_EQ(image->fill_amount(), out);
    }
}

TEST(test_engine_ui_Slider, ValueFollowsThePointerAndNotifiesOnlyOnChange) {
    uitest::UiFixture f;
    GameObject* track = f.image("slider", {640, 360}, {200, 20});  // x 540 to 740
    Slider* slider = track->add_component<Slider>();
    RectTransform* fill = create_ui_object(f.w.world(), "fill", track);
    slider->fill_rect = fill;
    std::vector<float> changes;
    slider->on_value_changed.add([&](float v) { changes.push_back(v); });

    f.press({590, 360});
    // The value is the pointer's share of the track: (590 - 540) / 200 = 0.25, and 690 gives 0.75
    // below.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    f.move({690, 365});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    f.move({690, 300});  // off the track vertically: same value, no event
    f.move({900, 300});  // past the end: clamped
    // Already clamped to 1 by the move before, so this one must not notify.
    f.move({950, 300});
    f.release({950, 300});
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->anchor_max.x, 1.0f);

    // Neither the value it already has nor NaN counts as a change, and the third call changes the
    // value silently, so the count stays at 3.
    slider->set_value(1.0f);
    slider->set_value(NAN);
    slider->set_value_without_notify(0.5f);
    EXPECT_EQ(changes.size(), 3u);
    // Clamped to 0, which differs from the silent 0.5 and so is reported.
    slider->set_value(-2.0f);
    EXPECT_EQ(changes.back(), 0.0f);

    slider->interactable = false;
    // This spot would give 0.8 if the slider still listened.
    f.tap({700, 360});
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST(test_engine_ui_ScrollRect, NormalizedPositionPlacesTheContent) {
    uitest::UiFixture f;
    GameObject* view = f.image("view", {640, 360}, {200, 200});  // y 260 to 460 on screen
    ScrollRect* scroll = view->add_component<ScrollRect>();
    RectTransform* content = create_ui_object(f.w.world(), "content", view, {200, 1000});
    scroll->content = content;
    int events = 0;
    scroll->on_value_changed.add([&](glm::vec2) { ++events; });

    // 1 shows the top of the content and 0 the bottom. The content is 800 taller than the view, so
    // between the two its top edge goes from 260 to -540.
    scroll->set_vertical_normalized_position(1.0f);
    EXPECT_NEAR(content->screen_rect().min.y, 260.0f, 1e-3f);
    scroll->set_vertical_normalized_position(0.0f);
    EXPECT_NEAR(content->screen_rect().max().y, 460.0f, 1e-3f);
    scroll->set_vertical_normalized_position(0.25f);
    EXPECT_NEAR(scroll->normalized_position().y, 0.25f, 1e-4f);
    EXPECT_EQ(events, 3);

    // Dragging up by 1000 px stops with the bottom of the content at the bottom of the view.
    f.press({640, 360});
    f.move({640, 300});
    // At 0.25 only 200 of those 800 pixels are left to scroll, far less than this drag asks for.
    f.move({640, -700});
    f.release({640, -700});
    EXPECT_NEAR(scroll->normalized_position().y, 0.0f, 1e-4f);
}

TEST(test_engine_ui_FindButtons, VisibleInteractableButtonsWithLabels) {
    uitest::UiFixture f;
    auto button = [&](const char* name, glm::vec2 at, const char* label) {
        GameObject* o = f.image(name, at, {120, 60});
        o->add_component<Button>();
        create_ui_object(f.w.world(), std::string(name) + "/label", o)->game_object().add_component<Text>(label);
        return o;
    };
    button("play", {200, 200}, "Play");
    button("covered", {600, 200}, "Hidden");
    button("locked", {200, 500}, "Locked")->get_component<Button>()->interactable = false;
    button("away", {2000, 200}, "Away");
    button("off", {800, 500}, "Off")->set_active(false);
    // Made last, so it lies on top, and its area of x 450 to 750 and y 50 to 350 hides the whole
    // "covered" button. That button is still found but not reachable, while the locked, off-screen
    // and inactive ones are left out.
    f.image("cover", {600, 200}, {300, 300});

    const auto found = find_buttons(f.w.world());
    // Stops the test on a wrong count, since the lines below index into the result.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].label, "Play");
    EXPECT_TRUE(found[0].reachable);
    EXPECT_NEAR(glm::distance(found[0].center, glm::vec2(200, 200)), 0.0f, 1e-3f);
    EXPECT_EQ(found[1].label, "Hidden");
    EXPECT_FALSE(found[1].reachable);
}

}  // namespace
