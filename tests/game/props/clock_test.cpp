#include <gtest/gtest.h>

#include "game/props/clock.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

struct Face {
    test::TestWorld w;
    GameObject* face = w->create("Face");
    GameObject* seconds_hand = w->create(game::Clock::kSecondsHand, face);
    GameObject* minutes_hand = w->create(game::Clock::kMinutesHand, face);
    GameObject* hour_hand = w->create(game::Clock::kHourHand, face);
    game::Clock* clock = face->add_component<game::Clock>();

    // Clockwise seen from the face's -z side is a negative turn about z.
    static float turned(const GameObject* hand) {
        const float z = -hand->transform().local_euler_angles().z;
        return z < -1e-3f ? z + 360.0f : z;
    }
};

TEST(Clock, CountsAtMostOneSecondAFrameHoweverFastItRuns) {
    struct Case {
        float speed;
        int frames;
        int minutes, seconds;
    };
    for (const Case c : {Case{1.0f, 61, 0, 1}, Case{1000.0f, 45, 0, 45}, Case{1000.0f, 75, 1, 15}}) {
        SCOPED_TRACE(c.speed);
        Face f;
        f.clock->clockSpeed = c.speed;
        f.w.frames(c.frames);
        EXPECT_EQ(f.clock->seconds, c.seconds);
        EXPECT_EQ(f.clock->minutes, c.minutes);
        EXPECT_NEAR(Face::turned(f.seconds_hand), c.seconds * 6.0f, 1e-3f);
    }
}

// Set one count short of the next second, a frame later the clock reads the next time, and its
// hands show it.
TEST(Clock, TheNextSecondCarriesIntoMinutesAndHoursAndMidnightWrapsToZero) {
    struct Time {
        int h, m, s;
    };
    struct Case {
        Time from, to;
    };
    for (const Case c : {Case{{9, 10, 5}, {9, 10, 6}}, Case{{9, 10, 59}, {9, 11, 0}}, Case{{9, 59, 59}, {10, 0, 0}},
                         Case{{23, 59, 59}, {0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.from.h << ":" << c.from.m << ":" << c.from.s);
        Face f;
        f.w.frame();  // the first frame finds the hands and starts the seconds at 0
        f.clock->hour = c.from.h;
        f.clock->minutes = c.from.m;
        f.clock->seconds = c.from.s;
        f.clock->msecs = 0.999f;
        f.w.frame();
        EXPECT_EQ(f.clock->hour, c.to.h);
        EXPECT_EQ(f.clock->minutes, c.to.m);
        EXPECT_EQ(f.clock->seconds, c.to.s);
        EXPECT_NEAR(Face::turned(f.seconds_hand), c.to.s * 6.0f, 1e-3f);
        EXPECT_NEAR(Face::turned(f.minutes_hand), c.to.m * 6.0f, 1e-3f);
        EXPECT_NEAR(Face::turned(f.hour_hand), c.to.m * 0.5f + c.to.h % 12 * 30.0f, 1e-3f);
    }
}

}  // namespace
