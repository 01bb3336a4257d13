#pragma once
// A test suite drawing offscreen: one OpenGL context for all its tests, a world whose screen is the
// suite's picture size, and every test skipped where no context can be made.
#include <gtest/gtest.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/core/screen.h"
#include "tests/support/test_world.h"

namespace test {

class OffscreenSuite : public testing::Test {
protected:
    OffscreenSuite(int width, int height) : width_(width), height_(height) {}
    static void SetUpTestSuite() { shots_ = new engine::Screenshotter(); }
    static void TearDownTestSuite() {
        delete shots_;
        shots_ = nullptr;
    }
    // A suite's own SetUp calls this first and returns when IsSkipped().
    void SetUp() override {
        if (!shots_->ok()) GTEST_SKIP() << "no OpenGL context can be made here";
        w->service<engine::Screen>().size = {float(width_), float(height_)};
    }

    test::TestWorld w;
    inline static engine::Screenshotter* shots_ = nullptr;

private:
    int width_, height_;
};

}  // namespace test
