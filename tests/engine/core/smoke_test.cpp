/*
 * One frame stepped on a new test world brings its frame count to 1.
 */
#include <gtest/gtest.h>
#include "tests/support/test_world.h"
TEST(Smoke, Frame) { test::TestWorld w; w.frame(); EXPECT_EQ(w->time().frame_count, 1); }
