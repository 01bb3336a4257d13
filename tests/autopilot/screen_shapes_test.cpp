// A phone wider than the game's 16:9 and a squarer tablet: every lesson's controls are whole on
// screen, so a child can see and reach all of them. The autopilot plays the day on the phone; each
// lesson is also looked at on the tablet, for one frame, once its panel has come in. There a piece
// the autopilot is dragging stays under the phone's pointer, so pieces are checked on the phone.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "game/core/transcript.h"
#include "game/start/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

struct Shape {
    const char* name;
    glm::vec2 size;
};
const Shape kPhone{"phone 20:9", {2400.0f, 1080.0f}};
const Shape kTablet{"tablet 4:3", {1024.0f, 768.0f}};

// What a lesson puts before the child to act on; balloons drift in from off screen and are left out.
bool is_control(engine::ScreenRole role) {
    using engine::ScreenRole;
    return role == ScreenRole::Button || role == ScreenRole::Piece || role == ScreenRole::Slot ||
           role == ScreenRole::Card || role == ScreenRole::Dial;
}

// Lays the world out for `shape` and checks every control of the lesson on screen lies whole on it.
void expect_controls_whole(test::TestWorld& w, const Shape& shape, long long lesson, bool with_pieces) {
    SCOPED_TRACE(shape.name);
    w->service<engine::Screen>().size = shape.size;
    w.frame();
    const engine::Rect screen{{0.0f, 0.0f}, shape.size};
    std::size_t controls = 0;
    for (const engine::ScreenNode& node : w->service<engine::ScreenTree>().nodes()) {
        if (node.in_world || !is_control(node.role)) continue;
        if (!with_pieces && node.role == engine::ScreenRole::Piece) continue;
        ++controls;
        // A dial is a disc turning about its centre: its upright rect holds it at any turn.
        const engine::RectTransform* rt = node.object->get_component<engine::RectTransform>();
        const engine::Rect r = node.role == engine::ScreenRole::Dial && rt ? rt->screen_frame().upright() : node.rect;
        EXPECT_TRUE(r.min.x >= screen.min.x - 1.0f && r.min.y >= screen.min.y - 1.0f &&
                    r.max().x <= screen.max().x + 1.0f && r.max().y <= screen.max().y + 1.0f)
            << "lesson " << lesson << ": the " << engine::to_string(node.role) << " \"" << node.label << "\" ("
            << node.tag << ") at " << r.min.x << "," << r.min.y << " size " << r.size.x << "x" << r.size.y;
    }
    EXPECT_GT(controls, 0u) << "lesson " << lesson << " shows nothing to act on";
}

class ScreenShapes : public ::testing::TestWithParam<int> {};

TEST_P(ScreenShapes, EveryLessonsControlsAreWholeOnAWidePhoneAndATablet) {
    test::TempDir dir("screen_shapes");
    engine::LogCapture quiet;
    test::TestWorld w;
    w->service<engine::Screen>().size = kPhone.size;
    game::SessionOptions options;
    options.data_dir = dir.path;
    options.level = GetParam();
    options.character = 0;
    ASSERT_TRUE(game::start_session(w.world(), options));
    w->service<autopilot::Autopilot>().set_seed(1);
    auto& transcript = w->service<game::Transcript>();

    std::size_t lessons_seen = 0;
    const auto day_over = [&] { return transcript.count("level_complete") > 0 || transcript.count("blocked") > 0; };
    while (!day_over()) {
        ASSERT_TRUE(w.until([&] { return day_over() || transcript.count("lesson") > lessons_seen; }, 60 * 60 * 10));
        if (day_over()) break;
        ++lessons_seen;
        const long long lesson = transcript.all("lesson").back()->number("lesson");
        w.seconds(1.5);  // the panel has come in
        expect_controls_whole(w, kPhone, lesson, true);
        expect_controls_whole(w, kTablet, lesson, false);
        w->service<engine::Screen>().size = kPhone.size;
    }
    EXPECT_EQ(transcript.count("blocked"), 0u);
    EXPECT_EQ(transcript.count("level_complete"), 1u) << "the autopilot plays the day through on the phone";
    EXPECT_GT(lessons_seen, 0u);
}

// Together these levels hold every kind of lesson.
INSTANTIATE_TEST_SUITE_P(AutopilotPlays, ScreenShapes, ::testing::Values(2, 3, 5, 6, 7, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "level_" + std::to_string(info.param); });

}  // namespace
