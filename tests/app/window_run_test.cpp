// The window run ends as the headless one does, and shows the parent why: a second copy on the same
// data directory brings up only a notice and exits 2; progress that could not be saved is said in
// the window before it closes, and the run exits 6.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/options.h"
#include "app/window_notice.h"
#include "app/window_run.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/palette.h"
#include "game/core/saved_state.h"
#include "tests/engine/prefs/file_limits.h"
#include "tests/support/env_override.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

// Calls the window run in this process and judges it by its exit code, its error output and the
// time it took. The runs are limited to five frames, so a run lasting as long as the notice shows
// that the notice was held on screen. The two failures are real ones, made with a lock on the data
// directory and with its permissions. The last test leaves the run out: it builds the notice in a
// test world and counts pixels by colour.
struct WindowRun : ::testing::Test {
    test::TempDir dir{"window_run"};
    std::filesystem::path data = dir.path / "schoolday";
    std::unique_ptr<test::EnvOverride> driver;

    void SetUp() override {
        // Without a display the offscreen driver is chosen, and this must come before the support
        // check, which would otherwise be made without it. The fixture owns the override, so it
        // lasts through the test body.
        if (!std::getenv("DISPLAY")) driver = std::make_unique<test::EnvOverride>("SDL_VIDEODRIVER", "offscreen");
        if (!engine::window_support_available()) GTEST_SKIP() << "no window can be made here";
        std::filesystem::create_directories(data);
    }

    app::Options options(bool data_dir_given) const {
        app::Options o;
        o.level = 1;
        o.frames = 5;
        // When left out, the run has to find the directory itself, and the test must steer it
        // there through the environment.
        if (data_dir_given) o.data_dir = data.string();
        return o;
    }

    // Runs the window; the error output it wrote, and how long it took in seconds.
    int run(const app::Options& o, std::string& errors, double& seconds) {
        // A steady clock keeps the measured time right even if the system time is changed during
        // the run.
        const auto start = std::chrono::steady_clock::now();
        ::testing::internal::CaptureStderr();
        const int code = app::run_window(o);
        errors = ::testing::internal::GetCapturedStderr();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return code;
    }
};

TEST_F(WindowRun, ASecondCopyOnlySaysTheGameIsAlreadyOpen) {
    // Held by the test itself until it ends, this lock plays the part of the first copy. The run
    // has to find it taken, so the state is asserted first.
    engine::FolderLock first(data);
    ASSERT_EQ(first.state(), engine::FolderLock::State::Held);
    std::string errors;
    double seconds = 0;
    EXPECT_EQ(run(options(true), errors, seconds), 2);
    EXPECT_NE(errors.find("schoolday: School Day is already open: another copy is using " + data.string()),
              std::string::npos)
        << errors;
    EXPECT_GE(seconds, app::notice_seconds) << "the notice stays up for the parent to read";
    EXPECT_FALSE(std::filesystem::exists(data / engine::preferences_file_name)) << "nothing of the game started";
}

TEST_F(WindowRun, ProgressThatCouldNotBeSavedIsSaidAndEndsWith6) {
    { engine::PreferencesStore(data / engine::preferences_file_name).set_int(game::keys::LevelLock, 4); }
    using P = std::filesystem::perms;
    // The store above is closed at the end of its block, so the save file exists before the
    // directory loses its write permission. It can still be entered and read, but no file can be
    // created in it.
    std::filesystem::permissions(data, P::owner_read | P::owner_exec);
    // Names the parent of data, since the run is started without a data directory and looks for
    // its own folder under this one.
    test::EnvOverride xdg("XDG_DATA_HOME", dir.path.string());
    int code = -1;
    std::string errors;
    double seconds = 0;
    {
        test::FileModesApply modes;
        code = run(options(false), errors, seconds);
    }
    // Removing files from a directory needs write permission on it, so this is restored before the
    // temporary directory is cleaned up.
    std::filesystem::permissions(data, P::owner_all);
    EXPECT_EQ(code, 6);
    EXPECT_NE(errors.find("schoolday: progress could not be saved: the save file is read-only ("), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("changes are lost"), std::string::npos) << errors;
    EXPECT_GE(seconds, app::notice_seconds) << "the words stay up in the window before it closes";
}

// The notice's words are drawn, wrapped inside the screen, on its plain card.
TEST_F(WindowRun, TheNoticeShowsItsWords) {
    test::TestWorld w;
    app::build_notice(w.world(),
                      "Progress could not be saved: the save file is read-only (attempt to write a "
                      "readonly database); 3 changes are lost");
    w.frame();
    engine::Screenshotter shot;
    ASSERT_TRUE(shot.ok());
    const engine::Bitmap b = shot.capture(w.world(), 720, 270);
    ASSERT_FALSE(b.empty());
    // Compares red, green and blue and ignores alpha. For a channel of 0.5, or 127.5, the values
    // 88 to 167 pass.
    const auto near = [](const std::uint8_t* p, glm::vec4 c) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i] - c[i] * 255.0f) > 40.0f) return false;
        return true;
    };
    int ink = 0, card = 0, ink_at_edges = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const auto* p = b.pixel(x, y);
            if (near(p, game::colour::cream)) ++card;
            // The card has been counted by now, so only the ink tallies are skipped. Blended
            // pixels at the edges of letters may count as neither.
            if (!near(p, game::colour::ink)) continue;
            ++ink;
            // The margin is 8 pixels on each side: at a width of 720, columns 0 to 7 and 712 to
            // 719. Ink there would mean that words run to the edge or past it.
            if (x < 8 || x >= b.width - 8 || y < 8 || y >= b.height - 8) ++ink_at_edges;
        }
    // At 720 by 270 the card's colour must cover more than 97200 pixels, so a picture that is
    // mostly something else fails even if the words are there.
    EXPECT_GT(card, b.width * b.height / 2);
    EXPECT_GT(ink, 1500) << "the words";
    EXPECT_EQ(ink_at_edges, 0) << "they fit inside";
}

}  // namespace
