/*
 * Drives the cross promotion in a simulated game world against a local HTTP server and checks what
 * it shows, stores, logs and requests. A test first puts settings, a game list and pictures on the
 * server, then builds the promotion, whose requests leave on the next frame. Polling runs frames
 * until an answer has arrived, and from then on simulated seconds carry the rotation from one
 * period to the next. The results are read from the promotion's own fields, from the preferences,
 * which hold one counter per game shown, from the captured log and from the server's record of
 * requested paths. Parameterised suites reuse one fixture for malformed settings, lists and
 * identifiers.
 */
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/cross_promo.h"
#include "game/ads/cross_promo_icon.h"
#include "game/ads/cross_promo_on_enable.h"
#include "game/core/saved_state.h"
#include "tests/game/ads/gate_helpers.h"
#include "tests/game/promo/promo_server.h"

namespace {

using game::CrossPromo;
using promotest::pump_until;

// An entry is an identifier, an underscore and one category digit. The identifier alone is shown
// and used as the counter's key, so "com.b.two_2" appears as "com.b.two"; the whole entry names
// the picture, as in "/games/com.b.two_2".
const std::vector<std::string> three_games = {"com.a.one_1", "com.b.two_2", "com.c.three_1"};

// Members are built in the order declared and destroyed in reverse, so the server and the log
// capture exist before the world and outlive it. The two references are taken from the world and
// have to stay below it.
struct PromoFixture : ::testing::Test {
    promotest::PromoServer server;
    engine::LogCapture log;
    test::TestWorld w;
    engine::PreferencesStore& prefs = w->service<engine::PreferencesStore>();
    engine::Platform& platform = w->service<engine::Platform>();
    CrossPromo* promo = nullptr;

    void SetUp() override {
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        // Android is the default because the link checks expect Play Store addresses; the tap
        // tests choose their own platform afterwards. The server address has to be in place before
        // create(), which builds its links from it.
        platform.set_platform(engine::PlatformKind::Android);
        w->service<game::PromoSettings>().server = server.base();
    }

    // Builds the long-lived object; its start-up requests go out on the next frame.
    void create() {
        promo = game::create_cross_promo(w.world());
        ASSERT_NE(promo, nullptr);
        // Set between building and the first frame, so the start-up requests already use these
        // limits. The short total keeps the case of a silent server down to about a third of a
        // second.
        promo->request_options.connect_timeout = std::chrono::milliseconds(300);
        promo->request_options.total_timeout = std::chrono::milliseconds(300);
    }
    // Returns in the frame of the first step, when the list has been read. The pictures may still
    // be on their way, so tests that look at them also wait for pictures_arrived().
    void start_rotation() {
        create();
        ASSERT_TRUE(pump_until(w, [&] { return !promo->imageLink.empty(); })) << "no game shown";
    }
    // An empty picture list counts as not arrived, and one picture that never decodes keeps the
    // answer false until the polling gives up.
    bool pictures_arrived() {
        return pump_until(w, [&] {
            for (const auto& image : promo->downloadedSprites)
                if (!image || !image->sprite) return false;
            return !promo->downloadedSprites.empty();
        });
    }
    bool icon_shown() const { return promo->CrossPromoGO->active_self() && promo->cpIcon->game_object().active_self(); }
    // Zero stands for an icon without a picture. The served picture at list position k is 10 + k
    // pixels wide, so the width tells which game's picture is on the icon.
    int icon_width() const { return promo->cpIcon->sprite ? promo->cpIcon->sprite->width : 0; }
    // Lines of the cross promotion at `level` holding `fragment`.
    int lines(engine::LogLevel level, const std::string& fragment) const {
        // Only lines that begin with the promotion's own prefix count, so messages from other
        // parts of the game cannot disturb the totals. It also means that searching for "cross
        // promotion" itself counts all of its lines at that level.
        int n = 0;
        for (const auto& l : log.lines())
            if (l.level == level && l.text.starts_with("cross promotion") && l.text.find(fragment) != std::string::npos)
                ++n;
        return n;
    }
    int error_lines(const std::string& fragment) const { return lines(engine::LogLevel::Error, fragment); }
    int info_lines(const std::string& fragment) const { return lines(engine::LogLevel::Info, fragment); }
};

TEST_F(PromoFixture, RotatesOneGameAPeriodAndWrapsClearingTheCounters) {
    // The blank and the line feed around the number are deliberate: the period has to be read as
    // 30 despite them.
    server.serve_games(" 30\n", three_games);
    start_rotation();
    const double first_step = w->time().time;  // the list arrived in this frame
    EXPECT_EQ(promo->repeatRate, 30);
    EXPECT_EQ(promo->storeImagesFolderLink, server.base() + "/games/");
    EXPECT_EQ(promo->appsText, three_games);

    ASSERT_TRUE(pictures_arrived());
    ASSERT_EQ(promo->downloadedSprites.size(), 3u);
    // Pictures can arrive in any order, but their slots follow the list: slot k holds picture k.
    // The slot objects stay switched off because they only store sprites for the icon to borrow.
    for (int k = 0; k < 3; ++k) {
        const auto& image = promo->downloadedSprites[static_cast<std::size_t>(k)];
        EXPECT_EQ(image->game_object().name(), "Sprite " + std::to_string(k));
        EXPECT_EQ(image->game_object().parent(), promo->downloadedImagesParent.get());
        EXPECT_FALSE(image->game_object().active_self());
        EXPECT_EQ(image->sprite->width, 10 + k);
        EXPECT_EQ(server.hits("/games/" + three_games[static_cast<std::size_t>(k)]), 1);
    }

    // The times lie half a second either side of the 30 s period: at 29.5 the first game is still
    // up, at 30.5 the second has taken over. At 90.5 the list has wrapped, which sets the three
    // counters to 0 before the first game is counted again, giving 1, 0, 0.
    struct Step {
        double at;  // seconds after the first step
        const char* shown;
        int picture_width;
        std::vector<int> counters;  // a, b, c
    };
    // The first step ran before any picture arrived, so the icon has none yet.
    const std::vector<Step> steps = {{29.5, "com.a.one", 0, {1, 0, 0}},
                                     {30.5, "com.b.two", 11, {1, 1, 0}},
                                     {60.5, "com.c.three", 12, {1, 1, 1}},
                                     {90.5, "com.a.one", 10, {1, 0, 0}}};
    for (const Step& s : steps) {
        // Advances to a point measured from the first step rather than by a fixed amount, so the
        // time already spent waiting for pictures is subtracted and rounding does not add up
        // across rows.
        w.seconds(first_step + s.at - w->time().time);
        EXPECT_EQ(promo->imageLink, s.shown) << "after " << w->time().time;
        EXPECT_EQ(icon_width(), s.picture_width) << s.shown;
        EXPECT_EQ(promo->appPlayStoreLink, std::string("https://play.google.com/store/apps/details?id=") + s.shown);
        EXPECT_EQ((std::vector<int>{prefs.get_int("com.a.one"), prefs.get_int("com.b.two"),
                                    prefs.get_int("com.c.three")}),
                  s.counters)
            << s.shown;
    }
    // The wrap started again at position 0 and showed that game, so the stored position now points
    // at the one after it.
    EXPECT_EQ(prefs.get_int("GameToShow"), 1);
    EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"GameToShow", "com.a.one", "com.b.two", "com.c.three"}));
    EXPECT_EQ(info_lines("left out"), 0);
    EXPECT_EQ(server.hits("/settings.txt"), 1);
    EXPECT_EQ(server.hits("/list.txt"), 1);
    EXPECT_EQ(prefs.flush_count(), 0) << "counters are written without a flush";
}

TEST_F(PromoFixture, ANewRunShowsTheFirstGameNotShownInThisCycle) {
    // Leaves the state of an earlier run: two games counted and the position at 2. With the
    // position back at 0, the search passes com.a.one and com.b.two because their counters are 1
    // and stops at com.c.three.
    prefs.set_int("GameToShow", 2);
    prefs.set_int("com.a.one", 1);
    prefs.set_int("com.b.two", 1);
    server.serve_games("30", three_games);
    create();
    EXPECT_EQ(prefs.get_int("GameToShow"), 0) << "each run starts looking at the top of the list";
    ASSERT_TRUE(pump_until(w, [&] { return !promo->imageLink.empty(); }));
    EXPECT_EQ(promo->imageLink, "com.c.three");
    w.seconds(30.5);
    EXPECT_EQ(promo->imageLink, "com.a.one") << "the end of the list wrapped and cleared the cycle";
    EXPECT_EQ(prefs.get_int("com.b.two"), 0);
}

TEST_F(PromoFixture, ASecondCopyRemovesItselfButStillResetsTheRotation) {
    server.serve_games("30", three_games);
    create();
    // Moves the position away from 0 first, so the later check can tell a reset made by the second
    // copy from the one made by the first.
    prefs.set_int("GameToShow", 2);
    EXPECT_EQ(game::create_cross_promo(w.world()), nullptr);
    EXPECT_EQ(CrossPromo::i.get(), promo);
    EXPECT_EQ(prefs.get_int("GameToShow"), 0);
    EXPECT_EQ(w->find_objects_of_type<CrossPromo>().size(), 1u);
}

// The list holds raw entries, and so does kept, since filtering does not cut off the category
// digit. category_after is checked too because an own entry in the list can replace the category
// set by the scene.
struct FilterCase {
    const char* name;
    std::vector<std::string> list;
    game::Category scene_category;
    std::vector<std::string> kept;
    game::Category category_after;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

struct CategoryFilter : PromoFixture, ::testing::WithParamInterface<FilterCase> {};

TEST_P(CategoryFilter, KeepsTheGamesToPromote) {
    const FilterCase& c = GetParam();
    server.serve_games("30", c.list);
    create();
    // Has to be set before the next frame runs, because the filter uses the category when the list
    // arrives.
    promo->selectCategory = c.scene_category;
    ASSERT_TRUE(pump_until(w, [&] { return !promo->imageLink.empty(); }));
    EXPECT_EQ(promo->appsText, c.kept);
    EXPECT_EQ(promo->allAppPackages, c.kept) << "pictures only for the games promoted";
    EXPECT_EQ(promo->selectCategory, c.category_after);
    // Unlike imageLink, this field keeps the whole entry with its category digit, for example
    // "com.y_3".
    EXPECT_EQ(promo->app, c.kept.front());
}

using game::Category;
// The own entry "com.schoolday.game_3" selects category 3, keeps the other entries ending in _3
// and drops itself. In the second case it comes last and still overrides the scene's Action, so
// the list is searched for it before anything is filtered. Without an own entry the scene's
// category decides, and Uncategorized keeps the full list, including an own entry ending in _0.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, CategoryFilter,
    ::testing::Values(
        FilterCase{"own_entry_sets_the_category",
                   {"com.x_1", "com.schoolday.game_3", "com.y_3", "com.z_3", "com.w_2"},
                   Category::Uncategorized, {"com.y_3", "com.z_3"}, Category::Parking},
        FilterCase{"own_entry_overrides_the_scene", {"com.x_1", "com.y_3", "com.schoolday.game_3"},
                   Category::Action, {"com.y_3"}, Category::Parking},
        FilterCase{"no_own_entry_promotes_everything", {"com.x_1", "com.y_3", "com.w_2"}, Category::Uncategorized,
                   {"com.x_1", "com.y_3", "com.w_2"}, Category::Uncategorized},
        FilterCase{"scene_category_without_own_entry", {"com.x_1", "com.y_3", "com.v_1"}, Category::Action,
                   {"com.x_1", "com.v_1"}, Category::Action},
        FilterCase{"own_entry_uncategorized_keeps_all", {"com.schoolday.game_0", "com.y_3"}, Category::Uncategorized,
                   {"com.schoolday.game_0", "com.y_3"}, Category::Uncategorized}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty opened means that the platform has no store page, so a tap opens nothing and no gate
// has to be answered.
struct TapCase {
    const char* name;
    engine::PlatformKind platform;
    std::vector<std::string> list;
    std::optional<std::string> opened;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

struct TapOnTheIcon : PromoFixture, ::testing::WithParamInterface<TapCase> {};

TEST_P(TapOnTheIcon, OpensTheStorePageAndShowsTheNextGameAtOnce) {
    const TapCase& c = GetParam();
    platform.set_platform(c.platform);
    server.serve_games("30", c.list);
    start_rotation();
    // Without this wait the request to show the icon would only be remembered until a download
    // completes, and there would be nothing to tap.
    ASSERT_TRUE(pictures_arrived());
    CrossPromo::ShowCrossPromotionIcon();
    ASSERT_TRUE(icon_shown());
    EXPECT_TRUE(promo->CrossPromoGO->get_component<engine::Animator>()->get_bool("Animate"));
    // Copied before the tap, because the tap moves appPackage on to the next game.
    const std::string first = promo->appPackage;

    const glm::vec2 at = promo->CrossPromoGO->get_component<engine::RectTransform>()->screen_rect().center();
    w->service<engine::Input>().tap(at);
    w.frames(2);
    if (c.opened) {
        EXPECT_TRUE(platform.opened_urls().empty()) << "a grown-up answers first";
        // On the phone platforms the address is opened only after the gate is answered, so the
        // list of opened addresses is checked both before and after.
        ASSERT_TRUE(test::answer_gate(w.world()));
        ASSERT_EQ(platform.opened_urls().size(), 1u);
        EXPECT_EQ(platform.opened_urls().back(), *c.opened);
    } else {
        EXPECT_TRUE(platform.opened_urls().empty());
    }
    EXPECT_EQ(prefs.get_int(first), 1);
    EXPECT_NE(promo->appPackage, first) << "moved on without waiting for the period";
    // Width 11 is the second picture, 10 + 1: the icon changed together with the game.
    EXPECT_EQ(icon_width(), 11);

    // The button keeps exactly one tap handler however many steps ran.
    w->service<engine::Input>().tap(at);
    w.frames(2);
    if (c.opened) {
        ASSERT_TRUE(test::answer_gate(w.world()));
    }
    // One address per tap. A handler added by each rotation step would show up here as extra
    // openings.
    EXPECT_EQ(platform.opened_urls().size(), c.opened ? 2u : 0u);
}

// The store link is made from the identifier without its category digit: "1234567_1" becomes
// "id1234567" on iOS, and "com.a.one_1" becomes "id=com.a.one" on Android. Each list holds at
// least two games, since the tap has to have another one to move on to.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, TapOnTheIcon,
    ::testing::Values(TapCase{"android", engine::PlatformKind::Android, {"com.a.one_1", "com.b.two_1", "com.c_1"},
                              "https://play.google.com/store/apps/details?id=com.a.one"},
                      TapCase{"ios", engine::PlatformKind::IOS, {"1234567_1", "7654321_1", "555_1"},
                              "itms-apps://itunes.apple.com/app/id1234567"},
                      TapCase{"desktop_has_no_store_page", engine::PlatformKind::Desktop,
                              {"com.a.one_1", "com.b.two_1", "com.c_1"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoFixture, ShowBeforeThePicturesWaitsAndHideFreezesTheRotation) {
    server.serve_games("30", three_games);
    create();
    CrossPromo::ShowCrossPromotionIcon();
    EXPECT_TRUE(promo->showOnDownload);
    EXPECT_FALSE(icon_shown());

    ASSERT_TRUE(pump_until(w, [&] { return icon_shown(); })) << "a completed download shows the waiting icon";
    EXPECT_EQ(promo->cpIcon->sprite, promo->downloadedSprites[0]->sprite) << "the first game's, whichever came first";
    EXPECT_EQ(promo->imageLink, "com.a.one");

    // A panel carrying CrossPromoOnEnable hides the icon while it is off, and the rotation stands.
    auto* panel = w->create("Panel");
    panel->add_component<game::CrossPromoOnEnable>();
    // Hiding also clears showOnDownload, so a picture that completes later cannot bring the icon
    // back behind the panel's back.
    panel->set_active(false);
    EXPECT_FALSE(icon_shown());
    EXPECT_TRUE(promo->stopShowing);
    EXPECT_FALSE(promo->showOnDownload);
    // 95 s would cover three periods of 30 s. The unchanged link and the zero counter of com.b.two
    // show that no step ran meanwhile and that the missed periods are not made up later.
    w.seconds(95);
    EXPECT_EQ(promo->imageLink, "com.a.one");
    EXPECT_EQ(prefs.get_int("com.b.two"), 0);

    panel->set_active(true);
    EXPECT_TRUE(icon_shown());
    EXPECT_FALSE(promo->stopShowing);
    w.seconds(30);
    EXPECT_EQ(promo->imageLink, "com.b.two") << "resumes where it stood";
}

TEST_F(PromoFixture, WithoutAServerTheRequestsFailAtOnceAndTheIconWaits) {
    // Cleared after SetUp but before create(), because the settings link is already built, here
    // left empty, when create() returns.
    w->service<game::PromoSettings>().server.clear();
    create();
    EXPECT_TRUE(promo->storeSettingLink.empty());
    CrossPromo::ShowCrossPromotionIcon();
    // A few frames are enough: with no address nothing is sent, so there is no answer or timeout
    // to wait for.
    w.frames(3);
    EXPECT_TRUE(log.contains("no server address", engine::LogLevel::Info));
    EXPECT_EQ(error_lines("cross promotion"), 0);
    EXPECT_TRUE(promo->showOnDownload);
    EXPECT_FALSE(icon_shown());
    EXPECT_TRUE(server.requested().empty());
}

// An empty list with status 200 leaves the normal three games in place, which lets the settings
// cases differ in the settings alone. list_requested tells whether start-up got far enough to ask
// for the list.
struct StartUpCase {
    const char* name;
    std::optional<std::string> settings;  // nullopt: silent
    int settings_status;
    std::string list;
    int list_status;
    bool list_requested;
    const char* logged;
};
void PrintTo(const StartUpCase& c, std::ostream* os) { *os << c.name; }

struct StartUpFailure : PromoFixture, ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpFailure, EndsTheStartUpWithALoggedError) {
    const StartUpCase& c = GetParam();
    // Sets up a working server first; the lines below replace just the answer that the case is
    // about.
    server.serve_games("30", three_games);
    if (c.settings)
        server.set("/settings.txt", *c.settings, "text/plain", c.settings_status);
    else
        server.set_silent("/settings.txt");
    if (!c.list.empty() || c.list_status != 200) server.set("/list.txt", c.list, "text/plain", c.list_status);
    create();
    // Asked for before the failure arrives, so the end of the test can check that the icon is
    // still waiting rather than never requested.
    CrossPromo::ShowCrossPromotionIcon();
    ASSERT_TRUE(pump_until(w, [&] { return error_lines("cross promotion") > 0; }));
    EXPECT_EQ(error_lines(c.logged), 1) << log.lines().back().text;
    // More than two periods of 30 s, enough to show that a failed start-up neither retries nor
    // begins to rotate. The period stays at 30 when just the list failed, because the settings had
    // already been accepted.
    w.seconds(65);
    EXPECT_EQ(server.hits("/list.txt"), c.list_requested ? 1 : 0);
    EXPECT_EQ(promo->repeatRate, c.list_requested ? 30 : 0);
    EXPECT_TRUE(promo->appsText.empty());
    EXPECT_TRUE(promo->imageLink.empty());
    EXPECT_TRUE(promo->downloadedSprites.empty());
    EXPECT_FALSE(icon_shown());
    EXPECT_TRUE(promo->showOnDownload) << "the icon can only wait";
}

// Made of digits, so the text would pass as a number by its characters; the expected "too large"
// message shows that size is judged before the content is read.
const std::string over_cap(100 * 1024, '7');

// The trimmed settings text has to be a whole positive number that fits an int, with nothing after
// it. 4294967326 is 2^32 + 30: cut down to 32 bits it would pass as a period of 30, so the range
// has to be checked while parsing.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, StartUpFailure,
    ::testing::Values(StartUpCase{"zero_period", "0", 200, "", 200, false, "not a positive"},
                      StartUpCase{"negative_period", "-5", 200, "", 200, false, "not a positive"},
                      StartUpCase{"word", "thirty", 200, "", 200, false, "not a positive"},
                      StartUpCase{"number_then_text", "30 seconds", 200, "", 200, false, "not a positive"},
                      StartUpCase{"fraction", "2.5", 200, "", 200, false, "not a positive"},
                      StartUpCase{"beyond_int", "4294967326", 200, "", 200, false, "not a positive"},
                      StartUpCase{"empty_settings", " \n", 200, "", 200, false, "not a positive"},
                      StartUpCase{"settings_over_the_cap", over_cap, 200, "", 200, false, "too large"},
                      StartUpCase{"settings_missing", "gone", 404, "", 200, false, "http 404"},
                      StartUpCase{"server_does_not_answer", std::nullopt, 200, "", 200, false, "timed out"},
                      StartUpCase{"list_over_the_cap", "30", 200, std::string(70 * 1024, 'a') + "_1", 200, true,
                                  "too large"},
                      StartUpCase{"list_missing", "30", 200, "gone", 500, true, "http 500"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    std::string list;
    std::vector<std::string> shown;  // imageLink at once, after 30 s, after 60 s
    const char* logged;  // once per bad entry, however many steps meet it
    engine::LogLevel level;  // entries left out are news, not faults; a malformed one stops the rotation
    int bad_entries;
    std::vector<std::string> never_keys;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

struct HostileList : PromoFixture, ::testing::WithParamInterface<ListCase> {};

TEST_P(HostileList, GoesNoFurtherThanThePartsThatRead) {
    const ListCase& c = GetParam();
    server.set("/settings.txt", "30");
    server.set("/list.txt", c.list);
    create();
    // Waits for the list text rather than for a shown game, since some of these lists never show
    // one.
    ASSERT_TRUE(pump_until(w, [&] { return !promo->downloadedString.empty(); }));
    for (std::size_t k = 0; k < c.shown.size(); ++k) {
        // The first value is checked in the frame the list arrived, and the later ones a period
        // apart.
        if (k) w.seconds(30);
        EXPECT_EQ(promo->imageLink, c.shown[k]) << "step " << k;
    }
    // Counted after all the steps, so an entry reported again on a later step would push the total
    // over the expected number.
    EXPECT_EQ(lines(c.level, c.logged), c.bad_entries);
    if (c.level == engine::LogLevel::Info) {
        EXPECT_EQ(error_lines(c.logged), 0);
    }
    for (const auto& key : c.never_keys) EXPECT_FALSE(prefs.has_key(key)) << key;
    // The whole path has to match. The part after games/ allows no slash and no question mark, so
    // an identifier can neither climb to another folder nor add a query; the percent sign is
    // allowed for escaped characters.
    const std::regex safe_path("/(settings\\.txt|list\\.txt|games/[A-Za-z0-9._%~-]+)");
    for (const auto& path : server.requested()) EXPECT_TRUE(std::regex_match(path, safe_path)) << path;
}

constexpr auto E = engine::LogLevel::Error;
constexpr auto I = engine::LogLevel::Info;

// Identifiers are judged before category digits: "broken" is no store identifier and is skipped at
// info level, while "com.b" is one but lacks its digit, which is malformed and stops the rotation.
// Without a filter, entries are read as steps reach them, so com.a shows before com.b fails. With
// an own entry the whole list is read first, so a bad last entry prevents even the first step. A
// final line feed leaves an empty last entry, which is malformed too.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, HostileList,
    ::testing::Values(
        ListCase{"entry_without_underscore", "com.a_1\ncom.b\ncom.c_2", {"com.a", "com.a", "com.a"}, "malformed",
                 E, 1, {}},
        ListCase{"category_not_a_number", "com.a_1\ncom.b_x\ncom.c_2", {"com.a", "com.a", "com.a"}, "malformed", E, 1,
                 {}},
        ListCase{"category_of_two_characters", "com.a_1\ncom.b_12", {"com.a", "com.a", "com.a"}, "malformed", E, 1, {}},
        ListCase{"line_feed_after_the_last", "com.a_1\ncom.b_2\n", {"com.a", "com.b", "com.b"}, "malformed", E, 1, {}},
        ListCase{"first_entry_malformed", "com.a_?\ncom.b_2", {"", "", ""}, "malformed", E, 1, {"com.b"}},
        ListCase{"filtered_list_reads_every_entry", "com.schoolday.game_3\ncom.a_3\ncom.b_x y",
                 {"", "", ""}, "malformed", E, 1, {"com.a"}},
        ListCase{"identifiers_with_bad_characters",
                 "com.a_1\n../../etc_1\ncom b_2\ncom.c?x=1_1\ncom.d_2\n\xc3\xa9t\xc3\xa9_1\nbroken",
                 {"com.a", "com.d", "com.a"}, "left out", I, 5, {"../../etc", "com b", "com.c?x=1", "broken"}},
        ListCase{"identifier_naming_a_saved_state_key", "NeverRate_1\nLevelLock_2\ncom.d_2",
                 {"com.d", "com.d", "com.d"}, "a key the game keeps", I, 2, {"NeverRate", "LevelLock"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One identifier ahead of a good game: taken, it is shown first and counted under its own key; left
// out, the good game is, the identifier reaches no key and no address, and it is logged once at info.
struct IdentifierCase {
    const char* name;
    std::string identifier;
    bool taken;
};
void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << c.name; }

struct IdentifierForm : PromoFixture, ::testing::WithParamInterface<IdentifierCase> {};

// The good second game makes the rotation start either way. A taken identifier is shown first,
// with com.next.game after 30 s, leaving three keys. A refused one leaves com.next.game alone in
// the list, so the next step wraps back to it and two keys remain.
TEST_P(IdentifierForm, OnlyAStoresIdentifierBecomesACounter) {
    const IdentifierCase& c = GetParam();
    const std::string entry = c.identifier + "_1";
    server.serve_games("30", {entry, "com.next.game_2"});
    start_rotation();
    EXPECT_EQ(promo->imageLink, c.taken ? c.identifier : "com.next.game");
    EXPECT_EQ(prefs.has_key(c.identifier), c.taken);
    EXPECT_EQ(promo->appsText.size(), c.taken ? 2u : 1u);
    w.seconds(30.5);
    EXPECT_EQ(promo->imageLink, "com.next.game") << "the next step";
    EXPECT_EQ(info_lines("left out"), c.taken ? 0 : 1) << "once, however many steps meet it";
    EXPECT_EQ(error_lines(""), 0);
    EXPECT_EQ(prefs.keys().size(), c.taken ? 3u : 2u) << "GameToShow and the counters of the games taken";
    // Paths are compared exactly, so a refused identifier may not appear in a request even in
    // escaped form.
    for (const auto& path : server.requested())
        EXPECT_TRUE(path == "/settings.txt" || path == "/list.txt" || path == "/games/com.next.game_2" ||
                    (c.taken && path == "/games/" + entry))
            << path;
}

// "com." takes 4 characters, so the total is exactly max_identifier_length; one more letter in the
// table below makes it too long.
const std::string longest_name = "com." + std::string(CrossPromo::max_identifier_length - 4, 'a');

// Two forms are accepted up to the length limit: digits without a leading zero, or at least two
// names joined by single dots, each starting with a letter. The nul case passes its length of 7
// explicitly, because a string built from the bare literal would end at the nul and become the
// valid "com.a".
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, IdentifierForm,
    ::testing::Values(IdentifierCase{"package_name", "com.example.game", true},
                      IdentifierCase{"shortest_package_name", "a.b", true},
                      IdentifierCase{"capitals_and_digits", "Com.Example2.Game3", true},
                      IdentifierCase{"numeric_app_id", "1234567890", true},
                      IdentifierCase{"one_digit_app_id", "7", true},
                      IdentifierCase{"longest_package_name", longest_name, true},
                      IdentifierCase{"longest_app_id", std::string(CrossPromo::max_identifier_length, '9'), true},
                      IdentifierCase{"one_character_too_long", longest_name + "b", false},
                      IdentifierCase{"app_id_one_digit_too_long",
                                     std::string(CrossPromo::max_identifier_length + 1, '9'), false},
                      IdentifierCase{"five_thousand_characters", "com." + std::string(4996, 'k'), false},
                      IdentifierCase{"empty", "", false},
                      IdentifierCase{"one_name", "game", false},
                      IdentifierCase{"only_a_dot", ".", false},
                      IdentifierCase{"only_dots", "...", false},
                      IdentifierCase{"leading_dot", ".com.a", false},
                      IdentifierCase{"trailing_dot", "com.a.", false},
                      IdentifierCase{"two_dots_in_a_row", "com..a", false},
                      IdentifierCase{"name_starting_with_a_digit", "com.1game", false},
                      IdentifierCase{"hyphen", "com.my-game", false},
                      IdentifierCase{"space_inside", "com.a b", false},
                      IdentifierCase{"space_around", " com.a ", false},
                      IdentifierCase{"slash", "com/a.b", false},
                      IdentifierCase{"path", "../../etc/passwd", false},
                      IdentifierCase{"backslash", "com.a\\b", false},
                      IdentifierCase{"double_quotes", "com.\"q\"", false},
                      IdentifierCase{"single_quotes", "'com.a'", false},
                      IdentifierCase{"percent", "com.a%2e", false},
                      IdentifierCase{"nul_inside", std::string("com.a\0b", 7), false},
                      IdentifierCase{"not_ascii", "caf\xc3\xa9.app", false},
                      IdentifierCase{"app_id_with_leading_zero", "0123", false},
                      IdentifierCase{"signed_app_id", "+123", false},
                      IdentifierCase{"a_game_key_by_name", "VoiceOn", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A parent turned the voice off; a list naming VoiceOn and every other key the game keeps changes
// none of them, and the games of the list rotate as if those entries were not there.
TEST_F(PromoFixture, AListNamingEveryGameKeyChangesNoneOfThem) {
    std::vector<std::string> list = {"VoiceOn_1"};
    for (const std::string_view key : game::keys::all) {
        list.push_back(std::string(key) + "_1");
        // A stored 0 looks like a game not yet shown, so an entry that slipped through would be
        // picked and its key raised to 1. GameToShow is left out because the rotation writes it
        // itself.
        if (key != game::keys::GameToShow) prefs.set_int(key, 0);
    }
    // Puts one good game in among the refused entries and the other at the very end, so steps have
    // to pass over refused ones to reach both. The insertion needs at least five entries in the
    // list.
    list.insert(list.begin() + 5, "com.ok.one_1");
    list.push_back("com.ok.two_3");
    server.serve_games("30", list);
    start_rotation();
    EXPECT_EQ(promo->appsText, (std::vector<std::string>{"com.ok.one_1", "com.ok.two_3"}));
    for (const char* shown : {"com.ok.one", "com.ok.two", "com.ok.one"}) {
        EXPECT_EQ(promo->imageLink, shown);
        // Checked at each step rather than once at the end, because a wrap sets counters back to 0
        // and could hide a key that had been raised in between.
        for (const std::string_view key : game::keys::all) {
            if (key != game::keys::GameToShow) {
                EXPECT_EQ(prefs.get_int(key), 0) << key << " at " << shown;
            }
        }
        w.seconds(30);
    }
    EXPECT_FALSE(game::saved_voice_on(prefs));
    EXPECT_EQ(prefs.keys().size(), game::keys::all.size() + 2) << "the game's keys and two counters";
    EXPECT_EQ(error_lines(""), 0);
    EXPECT_EQ(info_lines("\"VoiceOn_1\" is left out: its identifier names a key the game keeps"), 1);
    // The list holds more refused entries than the cap, so reporting stops at max_reports and a
    // single closing line says so.
    EXPECT_EQ(info_lines("left out"), static_cast<int>(CrossPromo::max_reports)) << "each once, up to the cap";
    EXPECT_EQ(info_lines("no more are reported"), 1);
}

// Counters from earlier lists: a counter stays while its game takes part and goes with it. Only the
// rotation's own keys go: the game's keys and any other key are left alone.
struct DropCase {
    const char* name;
    std::string list;
    std::vector<std::string> counters_before;  // each holding 1
    std::vector<std::string> counters_after;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

struct DroppedGames : PromoFixture, ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedGames, LoseTheirCounters) {
    const DropCase& c = GetParam();
    for (const std::string& id : c.counters_before) prefs.set_int(id, 1);
    // Keys that must survive the cleaning: two the game keeps, with values that would reveal a
    // change, and one that belongs to neither the game nor the rotation.
    prefs.set_int(game::keys::VoiceOn, 0);
    prefs.set_int(game::keys::LevelLock, 7);
    prefs.set_string("notes", "kept");
    server.set("/settings.txt", "30");
    server.set("/list.txt", c.list);
    create();
    ASSERT_TRUE(pump_until(w, [&] { return !promo->downloadedString.empty(); }));
    // Gives the first step time to finish, so the counter of the game it shows is among the keys
    // compared.
    w.frames(2);
    std::vector<std::string> expected = c.counters_after;
    // GameToShow is expected although no test line sets it, because create() writes it. The
    // combined list is sorted to match the order in which the preferences return their keys.
    for (const char* key : {"GameToShow", "LevelLock", "VoiceOn", "notes"}) expected.emplace_back(key);
    std::ranges::sort(expected);
    EXPECT_EQ(prefs.keys(), expected);
    EXPECT_EQ(prefs.get_int(game::keys::LevelLock), 7);
    EXPECT_EQ(prefs.get_string("notes"), "kept");
}

// In the first case com.a.one is already counted, so the step shows and counts com.c.three, while
// the two absent identifiers, one of them numeric, lose their keys. A game filtered out by
// category loses its counter as well. When a malformed entry stops the step, nothing is removed,
// because what takes part is not known; so com.gone stays.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, DroppedGames,
    ::testing::Values(
        DropCase{"a_game_left_the_list", "com.a.one_1\ncom.c.three_1", {"com.a.one", "com.gone.game", "987654"},
                 {"com.a.one", "com.c.three"}},
        DropCase{"every_entry_left_out", "VoiceOn_1\ncom b_1", {"com.a.one", "com.gone.game"}, {}},
        DropCase{"a_game_of_another_category", "com.schoolday.game_3\ncom.a_3\ncom.b_1", {"com.a", "com.b"}, {"com.a"}},
        DropCase{"a_step_that_stops_at_a_malformed_entry_first", "com.schoolday.game_3\ncom.a_3\ncom.b_x",
                 {"com.a", "com.gone"}, {"com.a", "com.gone"}},
        DropCase{"a_normal_list_keeps_them", "com.a_1\ncom.b_1\ncom.c_1", {"com.a", "com.b"},
                 {"com.a", "com.b", "com.c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoFixture, APictureThatIsNotAPictureLeavesItsImageEmpty) {
    server.serve_games("30", {"com.a_1", "com.b_1"});
    // Replaces one picture with text but still labels it image/png, so the failure has to come
    // from decoding and not from the declared type.
    server.set("/games/com.b_1", "<html>not found</html>", "image/png");
    start_rotation();
    ASSERT_TRUE(pump_until(w, [&] { return error_lines("picture") > 0; }));
    // A separate wait, since the good picture may arrive before or after the bad one.
    ASSERT_TRUE(pump_until(w, [&] { return promo->downloadedSprites[0]->sprite != nullptr; }));
    EXPECT_EQ(promo->downloadedSprites[1]->sprite, nullptr);
    w.seconds(30.5);
    EXPECT_EQ(promo->imageLink, "com.b");
    // The icon is emptied rather than left with the previous game's picture, which would otherwise
    // advertise one game and link to another.
    EXPECT_EQ(promo->cpIcon->sprite, nullptr) << "no picture for that game";
    w.seconds(30);
    EXPECT_EQ(icon_width(), 10);
}

TEST_F(PromoFixture, OnlyTheFirstGamesOfALongListTakePart) {
    std::vector<std::string> games;
    for (int k = 0; k < 100; ++k) games.push_back("com.g" + std::to_string(k) + "_1");
    // Marks the games that take part as shown, except the last one at position max_entries - 1.
    // The first step therefore has to search right up to the limit, and the next one has to wrap
    // there instead of going on to the entries beyond it. The test needs max_entries to be below
    // 100.
    for (std::size_t k = 0; k + 1 < CrossPromo::max_entries; ++k) prefs.set_int("com.g" + std::to_string(k), 1);
    server.serve_games("30", games);
    start_rotation();
    const std::string last = "com.g" + std::to_string(CrossPromo::max_entries - 1);
    EXPECT_EQ(promo->imageLink, last) << "the last game that takes part";
    EXPECT_EQ(promo->appsText.size(), CrossPromo::max_entries);
    ASSERT_TRUE(pictures_arrived());
    EXPECT_EQ(promo->downloadedSprites.size(), CrossPromo::max_entries);
    int picture_requests = 0;
    for (const auto& path : server.requested()) picture_requests += path.starts_with("/games/");
    EXPECT_EQ(picture_requests, static_cast<int>(CrossPromo::max_entries));

    w.seconds(30.5);
    EXPECT_EQ(promo->imageLink, "com.g0") << "the end of the part that takes part wraps the cycle";
    EXPECT_EQ(prefs.get_int(last), 0);
    // The identifier at position max_entries is the first one beyond the limit; having no key
    // shows that it was never counted.
    EXPECT_FALSE(prefs.has_key("com.g" + std::to_string(CrossPromo::max_entries)));
    EXPECT_EQ(error_lines("the first " + std::to_string(CrossPromo::max_entries) + " take part"), 1);
}

}  // namespace
