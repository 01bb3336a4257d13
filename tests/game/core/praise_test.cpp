/*
 * Checks what the game says aloud: the choice of praise, numbers turned into words, and the timing
 * rules of Coach and Voice. The first two are tested as plain functions and seeded pickers. The
 * speech tests let a test world's clock run and read the "speak" events of the transcript, which
 * give each sentence with its time. A sentence that waits is not in that list until its turn
 * comes, so the list's length and last entry show what was held back.
 */
#include "game/core/praise.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/transcript.h"
#include "game/core/voice.h"
#include "tests/support/test_world.h"

namespace {

// Two pickers share a seed and are each asked once a round, so they must agree at every step. The
// third has another seed and only has to differ once.
TEST(Praise, NeverTheSamePhraseTwiceInARowEveryPhraseComesAndASeedRepeats) {
    EXPECT_GE(game::kPraise.size(), 8u);
    game::PraisePicker picker(5), again(5), other(6);
    std::set<std::string_view> seen;
    std::string_view last;
    bool same_as_other = true;
    for (int i = 0; i < 500; ++i) {
        const std::string_view p = picker.next();
        EXPECT_NE(p, last) << "pick " << i;
        EXPECT_EQ(again.next(), p) << "the same seed picks the same phrases";
        // After the first difference the && stops asking the third picker, which is enough for the
        // check at the end.
        same_as_other = same_as_other && other.next() == p;
        seen.insert(p);
        last = p;
    }
    EXPECT_EQ(seen.size(), game::kPraise.size());
    EXPECT_FALSE(same_as_other);
}

// Words cover 0 to 99; 100 and -1 come back as digits. said_number takes text and returns it
// unchanged when it is not a plain number, as with "?" and "007".
TEST(Praise, NumbersAreSaidInWords) {
    const struct {
        int n;
        const char* words;
    } cases[] = {{0, "zero"}, {7, "seven"}, {13, "thirteen"}, {20, "twenty"}, {21, "twenty-one"},
                 {36, "thirty-six"}, {81, "eighty-one"}, {99, "ninety-nine"}, {100, "100"}, {-1, "-1"}};
    for (const auto& c : cases) EXPECT_EQ(game::number_words(c.n), c.words) << c.n;
    EXPECT_EQ(game::said_number("7"), "seven");
    EXPECT_EQ(game::said_number("?"), "?");
    EXPECT_EQ(game::said_number("007"), "007");
}

class CoachTest : public ::testing::Test {
protected:
    std::vector<std::string> spoken() {
        std::vector<std::string> out;
        for (const auto* e : w->service<game::Transcript>().all("speak")) out.push_back(e->text("text"));
        return out;
    }
    // In the same order as spoken(), so an index means the same sentence in both.
    std::vector<double> times() {
        std::vector<double> out;
        for (const auto* e : w->service<game::Transcript>().all("speak")) out.push_back(e->t);
        return out;
    }
    static bool praise(const std::string& s) {
        for (auto p : game::kPraise)
            if (s == p) return true;
        return false;
    }
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();  // before anything is said
    game::Coach& coach = w->service<game::Coach>();
    game::Voice& voice = w->service<game::Voice>();
};

// Fast right moves (balloon pops) are praised at most every two seconds and never over a sentence.
TEST_F(CoachTest, MovesArePraisedSparinglyAndNeverOverAnInstruction) {
    for (int i = 0; i < 60; ++i) {  // a pop every 0.1 s for 6 s
        coach.move(true);
        w.seconds(0.1);
    }
    const auto said = spoken();
    // Calls run from 0 to 5.9 s, so with two seconds between praises at most three fit, at about
    // 0, 2 and 4 s.
    ASSERT_GE(said.size(), 2u);
    EXPECT_LE(said.size(), 3u);
    for (const auto& s : said) EXPECT_TRUE(praise(s)) << s;
    const auto t = times();
    // The small allowance covers rounding in the summed frame times.
    for (std::size_t i = 1; i < t.size(); ++i) EXPECT_GE(t[i] - t[i - 1], game::Coach::kFeedbackGapSeconds - 1e-6);

    coach.instruct("Find the two cards that match.");
    w.frame();
    ASSERT_EQ(spoken().back(), "Find the two cards that match.");
    // Half a second in, the instruction is still being said, so neither a right nor a wrong move
    // may speak.
    w.seconds(0.5);
    coach.move(true);
    coach.move(false);
    EXPECT_EQ(spoken().back(), "Find the two cards that match.") << "the instruction is not cut off";
    while (voice.busy()) w.frame();
    coach.move(false);
    EXPECT_EQ(spoken().back(), "Try again!");
}

// The end's praise is heard: the school's next sentence waits for it, and for no longer than a second.
TEST_F(CoachTest, TheEndIsPraisedOnceAndTheNextSentenceWaitsForIt) {
    coach.move(true);
    coach.done();
    EXPECT_EQ(spoken().size(), 1u) << "a move's praise in the same moment is the end's praise";
    // Long enough for the first praise to be over, so the second done() has to speak for itself.
    w.seconds(3.0);
    coach.done();
    ASSERT_EQ(spoken().size(), 2u);
    EXPECT_TRUE(praise(spoken().back()));
    const double praised = times().back();
    voice.say("Go to class B.");
    // Still two: the new sentence is held back and not yet spoken. The loop below gives up two
    // seconds after the praise, so a lost sentence fails the test instead of hanging it.
    EXPECT_EQ(spoken().size(), 2u);
    while (spoken().size() < 3u && w->time().time < praised + 2.0) w.frame();
    ASSERT_EQ(spoken().size(), 3u);
    EXPECT_EQ(spoken().back(), "Go to class B.");
    EXPECT_GT(times().back() - praised, 0.3);
    EXPECT_LT(times().back() - praised, 1.0);
}

// An instruction waits for the sentence being said; a new sentence drops what waits; few wait.
TEST_F(CoachTest, InstructionsWaitTheirTurnAndTheQueueStaysShort) {
    voice.say("Match the cards.");
    coach.instruct("Find the two cards that match.");
    w.frame();
    EXPECT_EQ(spoken().size(), 1u);
    while (voice.busy()) w.frame();
    w.frame();
    EXPECT_EQ(spoken().back(), "Find the two cards that match.");

    for (int i = 0; i < 10; ++i) voice.say_after("Line " + std::to_string(i) + ".");
    for (int i = 0; i < 2000 && (voice.busy() || spoken().back() != "Line 3."); ++i) w.frame();
    // Extra time in which a line that should have been dropped would be spoken and become the last
    // entry.
    w.seconds(3.0);
    const auto said = spoken();
    EXPECT_EQ(said.back(), "Line 3.") << "one said and three waiting, the rest dropped";

    // Both waiting lines must be discarded by the say() that follows. Eight seconds would be
    // enough for them to be heard after it, and the last entry would then be one of them.
    voice.say_after("Waits.");
    voice.say_after("Waits too.");
    voice.say("Go to the library.");
    w.seconds(8.0);
    EXPECT_EQ(spoken().back(), "Go to the library.");
}

}  // namespace
