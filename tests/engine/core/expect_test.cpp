/*
 * Checks that a holding condition returns true and logs nothing. A failing one depends on the
 * build: with NDEBUG defined it logs an error and returns false, otherwise it ends the process
 * with the message.
 */
#include <gtest/gtest.h>

#include "engine/core/expect.h"
#include "engine/core/log.h"

namespace {

TEST(Expect, AHoldingConditionSaysNothing) {
    engine::LogCapture log;
    EXPECT_TRUE(engine::expect(true, "never shown"));
    EXPECT_TRUE(log.lines().empty());
}

#ifdef NDEBUG
TEST(Expect, ReleaseLogsTheMessageAsAnErrorAndCarriesOn) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::expect(false, "the destination has no seat"));
    EXPECT_TRUE(log.contains("programmer error: the destination has no seat", engine::LogLevel::Error));
}
#else
TEST(ExpectDeathTest, DebugAbortsWithTheMessage) {
    EXPECT_DEATH(engine::expect(false, "the destination has no seat"), "programmer error: the destination has no seat");
}
#endif

}  // namespace
