// A UI element turned about z is hit as it lies on screen, not by its upright bounding box: its own
// rect test, the raycast the event system uses and the screen tree's touches agree.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/ui_query.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// A 200 x 40 bar centred at (640, 360), turned by `degrees` about z (canvas units are pixels here).
struct TurnedBar : uitest::UiFixture {
    GameObject* bar;
    explicit TurnedBar(float degrees) {
        bar = image("bar", {640.0f, 360.0f}, {200.0f, 40.0f});
        bar->add_component<Button>();
        bar->transform().set_local_euler_angles({0.0f, 0.0f, degrees});
        w.frame();
    }
};

TEST(test_engine_ui_TurnedRect, PointsInsideAndOutsideAtEachAngle) {
    const glm::vec2 centre{640.0f, 360.0f};
    // Offsets along the bar's own x and y (y up, as canvas units run); the bar is 200 x 40.
    struct Point {
        glm::vec2 along;
        bool inside;
    };
    const std::vector<Point> points = {
        {{0.0f, 0.0f}, true},     {{95.0f, 0.0f}, true},     {{-95.0f, 15.0f}, true},  {{60.0f, -18.0f}, true},
        {{105.0f, 0.0f}, false},  {{-105.0f, 5.0f}, false},  {{0.0f, 25.0f}, false},   {{40.0f, -30.0f}, false},
    };  // turned, the last two lie inside the upright bounding box
    for (const float degrees : {0.0f, 30.0f, 45.0f, 90.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        TurnedBar f(degrees);
        const RectTransform* rt = f.bar->get_component<RectTransform>();
        const float a = glm::radians(degrees);
        // On screen y runs down: the bar's x axis turns to (cos, -sin), its y axis to (-sin, -cos).
        const glm::vec2 ex{std::cos(a), -std::sin(a)}, ey{-std::sin(a), -std::cos(a)};
        for (const Point& p : points) {
            const glm::vec2 at = centre + ex * p.along.x + ey * p.along.y;
            SCOPED_TRACE(testing::Message() << "(" << p.along.x << ", " << p.along.y << ") at " << at.x << ", " << at.y);
            EXPECT_EQ(rt->contains_screen_point(at), p.inside);
            EXPECT_EQ(raycast_top(f.w.world(), at) == f.bar, p.inside);
            const ScreenNode* touched = f.w->service<ScreenTree>().touched_at(at);
            EXPECT_EQ(touched && touched->object.get() == f.bar, p.inside);
        }
        // The frame the renderer draws: centred where the bar is, its edges along the turned axes.
        const ScreenFrame frame = rt->screen_frame();
        EXPECT_NEAR(glm::distance(frame.center(), centre), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(frame.right, ex * 200.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(frame.down, -ey * 40.0f), 0.0f, 1e-3f);
        EXPECT_EQ(frame.turned(), degrees != 0.0f);
    }
}

}  // namespace
