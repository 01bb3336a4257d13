/*
 * Runs two typewriter effects frame by frame and checks the UTF-8 and UTF-16 conversion that goes
 * with them. For TypewriterText, type() hands over a sentence and records each change of the
 * display with its game time. For TW_MultiStrings_Regular, make() builds a label and run() steps
 * it to the end, noting how many frames each text stayed. Both effects advance in 16-bit units, so
 * a character outside the basic plane costs two steps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/text/tw_multi_strings_regular.h"
#include "game/text/typewriter_text.h"
#include "game/text/utf16.h"
#include "tests/support/test_world.h"

namespace {

// ---- TypewriterText

struct TypewriterFixture : ::testing::Test {
    test::TestWorld w;
    engine::Text* display = nullptr;
    game::TypewriterText* typer = nullptr;

    void SetUp() override {
        auto* o = w->create("ObjectiveBar");
        display = o->add_component<engine::Text>();
        display->text = "previous sentence";
        typer = o->add_component<game::TypewriterText>();
        typer->TypewriterDisplayText = display;
        w.frame();
    }

    struct Change {
        double after;  // game seconds since the call
        std::string text;
    };
    // Each change of the display after the call, over `seconds`.
    std::vector<Change> type(const std::string& s, double seconds) {
        typer->TutorialString = s;
        const double t0 = w->time().time;
        typer->NextTextButtonPressed();
        // The display right after the call is entry 0, so a sentence of three letters gives four
        // entries.
        std::vector<Change> changes{{0.0, display->text}};
        while (w->time().time - t0 < seconds) {
            w.frame();
            if (display->text != changes.back().text) changes.push_back({w->time().time - t0, display->text});
        }
        return changes;
    }
};

TEST_F(TypewriterFixture, ClearsAtOnceThenTypesOneLetterEveryTenthOfASecondFromPointEight) {
    w->time().time_scale = 0.5f;
    // Called by hand, because SetUp() has already run the component's first frame and the 0.5 was
    // set afterwards.
    typer->start();  // its first frame puts the game at normal speed
    EXPECT_FLOAT_EQ(w->time().time_scale, 1.0f);

    const auto changes = type("Go!", 2.0);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].text, "") << "cleared by the call itself";
    const char* expected[] = {"G", "Go", "Go!"};
    const double frame = w.step() + 1e-6;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(changes[i + 1].text, expected[i]);
        // The first letter is timed from the call and the others from the letter before, so G is
        // due near 0.8 s, Go near 0.9 s and Go! near 1.0 s.
        const double since = i == 0 ? changes[1].after : changes[i + 1].after - changes[i].after;
        EXPECT_NEAR(since, i == 0 ? 0.8 : 0.1, frame) << expected[i];
    }
    EXPECT_EQ(typer->a, 1);
}

TEST_F(TypewriterFixture, EmptySentenceClearsAndShowsNothing) {
    const auto changes = type("", 2.0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(display->text, "");
}

TEST_F(TypewriterFixture, NewSentenceStopsTheOneBeingTyped) {
    // Ten letters need about 0.8 + 9 × 0.1 = 1.7 s, so after 1 s this sentence is still being
    // typed when the next one is set.
    type("abcdefghij", 1.0);
    const auto changes = type("XY", 2.0);
    EXPECT_EQ(display->text, "XY");
    EXPECT_EQ(typer->a, 2);
}

TEST_F(TypewriterFixture, LetterOutsideTheBasicPlaneAppearsWholeAndTakesTwoSteps) {
    const auto changes = type("a\U0001F600b", 2.0);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[2].text, "a\U0001F600");
    EXPECT_EQ(changes[3].text, "a\U0001F600b");
    // The a comes at 0.8 s and the face, whole, at 0.9 s; the step at 1.0 s is its second unit and
    // changes nothing, so b follows at 1.1 s.
    EXPECT_NEAR(changes[3].after - changes[2].after, 0.2, w.step() + 1e-6);
}

// ---- UTF-16 units

TEST(Utf16, CountsSixteenBitUnitsAndRepairsBadInput) {
    struct Case {
        std::string in;
        std::size_t units;
        std::string back;
    };
    // Each refused byte becomes its own U+FFFD, so E2 82 gives two units and ED A0 80 three. The
    // literals are split before b because b is a hex digit and would otherwise be read as part of
    // the escape.
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t\xC3\xA9"},       // é t é
        {"\U0001F600", 2, "\U0001F600"},                      // a surrogate pair
        {"a\xFF" "b", 3, "a\xEF\xBF\xBD" "b"},                // stray byte: U+FFFD
        {"\xE2\x82", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},           // cut short: no read past the end
        {"\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate refused
        {"\xC0\xAF", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong form refused
    };
    for (const auto& c : cases) {
        const std::u16string u = game::to_utf16(c.in);
        EXPECT_EQ(u.size(), c.units) << c.in;
        EXPECT_EQ(game::to_utf8(u), c.back) << c.in;
    }
    // Half a pair, as a slice leaves it, is dropped rather than shown as garbage.
    EXPECT_EQ(game::to_utf8(game::to_utf16("x\U0001F600").substr(0, 2)), "x");
}

// ---- TW_MultiStrings_Regular

struct MultiStringsFixture : ::testing::Test {
    test::TestWorld w;
    engine::Text* text = nullptr;
    game::TW_MultiStrings_Regular* tw = nullptr;

    // Sets the fields before a frame runs, since the first frame takes over the label's text. A
    // second call makes a new label and points text and tw at it.
    void make(const std::string& content, int pointer = 0, int time_out = 1) {
        auto* o = w->create("Label");
        text = o->add_component<engine::Text>();
        text->text = content;
        tw = o->add_component<game::TW_MultiStrings_Regular>();
        tw->pointer = pointer;
        tw->timeOut = time_out;
    }

    // The index ends one past the number of 16-bit units: abc is over at 4, an empty text at 1.
    // The first letter of сharIndex is a Cyrillic с, so the name does not match when typed with a
    // Latin c.
    bool finished() const { return !tw->start && tw->сharIndex >= static_cast<int>(game::to_utf16(tw->ORIGINAL_TEXT).size()) + 1; }

    // Distinct displays until the typing is over, each with the number of frames it stayed.
    std::vector<std::pair<std::string, int>> run() {
        std::vector<std::pair<std::string, int>> shown;
        // The cap keeps a typewriter that does not finish from hanging the test; the expectation
        // after the loop then fails.
        for (int i = 0; i < 2000 && !finished(); ++i) {
            w.frame();
            if (!shown.empty() && shown.back().first == text->text)
                ++shown.back().second;
            else
                shown.emplace_back(text->text, 1);
        }
        EXPECT_TRUE(finished());
        return shown;
    }
    static std::vector<std::string> texts(const std::vector<std::pair<std::string, int>>& shown) {
        std::vector<std::string> out;
        for (const auto& [s, n] : shown) out.push_back(s);
        return out;
    }
};

struct ShownCase {
    const char* name;
    std::string content;
    int pointer;
    std::vector<std::string> shown;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

struct MultiStringsShown : MultiStringsFixture, ::testing::WithParamInterface<ShownCase> {};

TEST_P(MultiStringsShown, KeepsTheFullLengthWithCursorFillerAndBreaks) {
    make(GetParam().content, GetParam().pointer);
    EXPECT_EQ(texts(run()), GetParam().shown);
}

// The face and b make three units. After the first step half a pair is left out, so only two
// spaces show, and the face appears with the second. In ab\ncd the break takes a step of its own,
// which only shortens the filler behind it from three spaces to two.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiStringsShown,
    ::testing::Values(
        ShownCase{"bar_cursor", "abc", 3, {"|  ", "a| ", "ab|", "abc"}},
        ShownCase{"no_cursor", "abc", 0, {"   ", "a  ", "ab ", "abc"}},
        ShownCase{"unknown_cursor_is_none", "abc", 7, {"   ", "a  ", "ab ", "abc"}},
        ShownCase{"break_after_second_letter", "ab\ncd", 0,
                  {"  \n   ", "a \n   ", "ab\n   ", "ab\n  ", "ab\nc ", "ab\ncd"}},
        ShownCase{"break_with_cursor", "ab\ncd", 4, {"> \n   ", "a>\n   ", "ab\n>  ", "ab\n> ", "ab\nc>", "ab\ncd"}},
        ShownCase{"half_a_pair_waits_for_its_second_unit", "\U0001F600b", 0, {"   ", "  ", "\U0001F600 ", "\U0001F600b"}},
        ShownCase{"empty", "", 3, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiStringsFixture, TimeOutThreeTakesThreeStepsPerLetter) {
    make("abc", 3, 1);
    const auto one = run();
    make("abc", 3, 3);
    const auto three = run();
    ASSERT_EQ(texts(three), texts(one));
    // The last text is left out because run() stops as soon as the typing is over, so its frame
    // count does not follow from timeOut.
    for (std::size_t i = 0; i + 1 < one.size(); ++i) EXPECT_EQ(three[i].second, 3 * one[i].second) << one[i].first;
}

TEST_F(MultiStringsFixture, FirstFrameTakesTheTextAsEntryZeroAndWaitsUnlessLaunched) {
    make("hello");
    tw->LaunchOnStart = false;
    tw->MultiStrings = {"scene value", "second"};
    w.frames(5);
    EXPECT_EQ(tw->MultiStrings[0], "hello");
    EXPECT_EQ(tw->ORIGINAL_TEXT, "hello");
    EXPECT_EQ(text->text, "") << "emptied, and nothing typed before StartTypewriter";
    tw->StartTypewriter();
    run();
    EXPECT_EQ(text->text, "hello");
}

TEST_F(MultiStringsFixture, NextStringWalksTheListAndWrapsLastStringJumpsToTheEnd) {
    make("one");
    tw->MultiStrings = {"", "two", "three"};
    run();
    tw->NextString();
    EXPECT_EQ(tw->index_of_string, 1);
    EXPECT_EQ(tw->ORIGINAL_TEXT, "two");
    run();
    EXPECT_EQ(text->text, "two");
    tw->NextString();
    tw->NextString();  // from the last entry back to the first
    EXPECT_EQ(tw->index_of_string, 0);
    EXPECT_EQ(tw->ORIGINAL_TEXT, "one");
    run();
    EXPECT_EQ(text->text, "one");

    tw->pointer = 3;
    tw->LastString();
    EXPECT_EQ(tw->index_of_string, 0) << "LastString leaves the index";
    // LastString() begins near the end: with four of five letters shown and the bar cursor chosen
    // above, the first display is thre|.
    EXPECT_EQ(texts(run()), (std::vector<std::string>{"thre|", "three"}));
}

TEST_F(MultiStringsFixture, SkipFinishesTheTextBeingTyped) {
    make("a long sentence");
    w.frames(3);
    tw->SkipTypewriter();
    // The sentence has 15 units, so the index stands one short of its length and the typing still
    // ends by itself.
    EXPECT_EQ(tw->сharIndex, 14);
    const auto shown = run();
    EXPECT_LE(shown.size(), 3u);
    EXPECT_EQ(text->text, "a long sentence");
}

}  // namespace
