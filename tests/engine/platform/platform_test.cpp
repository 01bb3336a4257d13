/*
 * Platform is driven through opening addresses, device state and quitting, and the results are
 * read back from its records, its listeners and the log. A refused address leaves nothing behind
 * but an error; an accepted one is recorded and announced. With headless off it is also handed to
 * a child process, and children are reaped as frames run, so those tests step the world until none
 * is left.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/log.h"
#include "tests/support/test_world.h"

namespace {

using engine::Platform;

struct Refused {
    // Also the name of the generated test, so it must be unique and made of letters, digits and
    // underscores.
    const char* why;
    // A std::string and not a C string, since one case holds a NUL byte.
    std::string address;
};

// GoogleTest finds this by argument lookup and prints the short reason, which keeps newlines, the
// NUL and the 5000 character address out of its reports.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.why; }

class PlatformRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(PlatformRefuses, LogsAndRecordsNothing) {
    Platform platform;
    int heard = 0;
    platform.add_url_listener([&](const std::string&) { ++heard; });
    // Must be alive before open_url runs, as it is asked afterwards for what was logged.
    engine::LogCapture log;
    EXPECT_FALSE(platform.open_url(GetParam().address));
    EXPECT_TRUE(log.contains("refused to open", engine::LogLevel::Error));
    EXPECT_TRUE(platform.opened_urls().empty());
    EXPECT_EQ(heard, 0);
}

// The cases cover schemes that are not accepted, addresses without slashes or host, and characters
// that are refused wherever they stand. The "nul" case gives its length: 20 characters of address
// plus the NUL make 21. Without that length the string would end at the slash and be an ordinary
// address.
INSTANTIATE_TEST_SUITE_P(
    Platform, PlatformRefuses,
    ::testing::Values(Refused{"empty", ""}, Refused{"file", "file:///etc/passwd"},
                      Refused{"javascript", "javascript:alert(1)"}, Refused{"data", "data:text/html,<b>x</b>"},
                      Refused{"ftp", "ftp://example.com/x"}, Refused{"no_scheme", "example.com"},
                      Refused{"option_injection", "--help"}, Refused{"no_slashes", "https:example.com"},
                      Refused{"no_host", "https:///etc/passwd"}, Refused{"market_without_slashes", "market:details?id=a"},
                      Refused{"space", "https://example.com/a b"}, Refused{"newline", "https://example.com/\nx"},
                      Refused{"nul", std::string("https://example.com/\0x", 21)},
                      Refused{"backtick", "https://example.com/`id`"}, Refused{"dollar", "https://example.com/$(id)"},
                      Refused{"semicolon", "https://example.com/;reboot"}, Refused{"pipe", "https://example.com/|sh"},
                      Refused{"redirect", "https://e.com/>x"},
                      Refused{"single_quote", "https://example.com/'x'"}, Refused{"double_quote", "https://e.com/\""},
                      Refused{"backslash", "https://example.com\\@evil"},
                      Refused{"non_ascii", "https://\xC3\xA9xample.com/"},
                      Refused{"too_long", "https://example.com/" + std::string(5000, 'a')}),
    [](const auto& info) { return std::string(info.param.why); });

TEST(PlatformUrls, AcceptsWebAndStoreAddressesAndRecordsThemHeadless) {
    const std::vector<std::string> accepted = {
        "https://play.google.com/store/apps/details?id=com.schoolday.game",
        "market://details?id=com.example.other",
        "itms-apps://itunes.apple.com/app/id1234567890",
        "https://apps.apple.com/us/developer/someone/id987654",
        "http://example.com",
        "https://example.com/search?q=school&lang=en",
        "HTTPS://Example.com/privacy%20policy.html#top",
    };
    test::TestWorld w;
    auto& platform = w->service<Platform>();
    // Stops the test before anything is opened: outside headless mode open_url would start a real
    // program on this machine.
    ASSERT_TRUE(platform.headless());
    std::vector<std::string> heard;
    platform.add_url_listener([&](const std::string& url) { heard.push_back(url); });
    for (const auto& url : accepted) EXPECT_TRUE(platform.open_url(url)) << url;
    // Compared with the input itself, so the upper-case scheme and the %20 must come back
    // unchanged and in the order of opening.
    EXPECT_EQ(platform.opened_urls(), accepted);
    EXPECT_EQ(heard, accepted);
    EXPECT_EQ(platform.opener().running(), 0u);
}

// --- the desktop opener ---

struct PlatformOpener : ::testing::Test {
    // mkdtemp writes the final name into the string it is given, so the pattern must be writable.
    // The path copies that name before the pattern goes out of scope.
    std::filesystem::path dir = [] {
        std::string pattern = "/tmp/schoolday-platform-XXXXXX";
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    test::TestWorld w;
    Platform& platform = w->service<Platform>();

    // The world's Platform starts out headless; it has to be switched before open_url will start a
    // program.
    PlatformOpener() { platform.set_headless(false); }
    ~PlatformOpener() override { std::filesystem::remove_all(dir); }

    // Steps frames until the opener's children have been reaped.
    bool frames_until_reaped() {
        // At most 1000 rounds with 10 ms between them, a little over ten seconds, so a child that
        // hangs fails the test instead of blocking it.
        for (int i = 0; i < 1000; ++i) {
            w.frame();
            if (platform.opener().running() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(PlatformOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    const auto script = dir / "opener";
    const auto out = dir / "argv";
    // The script writes how many arguments it got and then the first one. The unnamed stream is
    // closed at the end of this statement, which matters because Linux refuses to run a file that
    // is still open for writing.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    platform.opener().set_program(script.string());

    // A shell would glob the * and ?, stop at the # and choke on the parentheses.
    const std::string url = "https://example.com/(x)*?q=*#frag";
    EXPECT_TRUE(platform.open_url(url));
    // The child writes the file in its own time; read before it has ended, the file could be
    // missing or half written.
    ASSERT_TRUE(frames_until_reaped());
    std::ifstream in(out);
    const std::string got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(got, "1\n" + url + "\n");
}

TEST_F(PlatformOpener, OpenerFailuresAreLoggedAndTheAddressStillRecorded) {
    engine::LogCapture log;
    platform.opener().set_program("/nonexistent/opener");
    EXPECT_FALSE(platform.open_url("https://example.com/a"));
    EXPECT_TRUE(log.contains("cannot start /nonexistent/opener", engine::LogLevel::Error));

    platform.opener().set_program("false");  // starts, then exits 1
    // Starting is enough for true. The exit status becomes known only when a frame reaps the
    // child, so the log is checked after the wait.
    EXPECT_TRUE(platform.open_url("https://example.com/b"));
    ASSERT_TRUE(frames_until_reaped());
    EXPECT_TRUE(log.contains("false failed to open https://example.com/b (status 1)", engine::LogLevel::Error));
    // Both addresses count, even the one whose opener never started.
    EXPECT_EQ(platform.opened_urls().size(), 2u);
}

// --- device state ---

TEST(PlatformDevice, VibrationKeepAwakeIdentityAndQuit) {
    test::TestWorld w;
    auto& platform = w->service<Platform>();
    int rumbles = 0;
    std::vector<bool> awake_changes;
    platform.add_vibration_listener([&] { ++rumbles; });
    const int removed = platform.add_vibration_listener([] { FAIL() << "removed listener called"; });
    platform.add_keep_awake_listener([&](bool on) { awake_changes.push_back(on); });
    // Only this listener may go: the first one must still count both vibrations below.
    platform.remove_listener(removed);

    platform.vibrate();
    platform.vibrate();
    EXPECT_EQ(platform.vibration_count(), 2);
    EXPECT_EQ(rumbles, 2);

    platform.set_keep_screen_awake(true);
    // Setting the same value again is no change, so three calls give two notices.
    platform.set_keep_screen_awake(true);
    platform.set_keep_screen_awake(false);
    EXPECT_FALSE(platform.keep_screen_awake());
    EXPECT_EQ(awake_changes, (std::vector<bool>{true, false}));  // changes only

    EXPECT_EQ(platform.platform(), engine::PlatformKind::Desktop);
    platform.set_platform(engine::PlatformKind::IOS);
    EXPECT_EQ(platform.platform(), engine::PlatformKind::IOS);
    EXPECT_EQ(platform.application_identifier(), "com.schoolday.game");
    platform.set_application_identifier("com.example.kids");
    EXPECT_EQ(platform.application_identifier(), "com.example.kids");

    EXPECT_FALSE(w->quit_requested());
    // Quitting is only a request: the call returns, and both the world and the platform report it.
    platform.quit();
    EXPECT_TRUE(w->quit_requested());
    EXPECT_TRUE(platform.quit_requested());
}

}  // namespace
