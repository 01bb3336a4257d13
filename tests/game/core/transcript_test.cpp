// Every transcript line is valid JSON, whatever bytes its strings hold: tools outside the game read it.
#include "game/core/transcript.h"

#include <gtest/gtest.h>

namespace {

TEST(Transcript, StringsAreJsonAndNotUtf8BytesBecomeReplacementCharacters) {
    const struct {
        const char* name;
        std::string text, json;
    } cases[] = {
        {"plain and escaped", "a \"b\" \\ \n\t\x01\x7f", "\"a \\\"b\\\" \\\\ \\n\\t\\u0001\x7f\""},
        {"UTF-8 kept as it is", "é ✓ 🙂 \xf4\x8f\xbf\xbf", "\"é ✓ 🙂 \xf4\x8f\xbf\xbf\""},
        {"a byte of another encoding", "/home/\xe9t\xe9", R"("/home/\ufffdt\ufffd")"},
        {"a lone continuation byte", "\x80x", R"("\ufffdx")"},
        {"a sequence cut short", "\xe2\x82", R"("\ufffd\ufffd")"},
        {"a sequence cut short at the end", "ok\xf0\x9f\x99", R"("ok\ufffd\ufffd\ufffd")"},
        {"an overlong slash", "\xc0\xaf", R"("\ufffd\ufffd")"},
        {"an overlong three-byte form", "\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},
        {"a surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        {"bytes never used", "\xfe\xff", R"("\ufffd\ufffd")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 1.5 is exact in binary, so its printed form is certain. The text goes in as a field, and
        // the whole line is compared, which also fixes the order of the keys.
        const game::TranscriptEvent e{1.5, 3, "log", {{"line", c.text}}};
        EXPECT_EQ(game::Transcript::to_json(e), R"({"t":1.5,"frame":3,"event":"log","line":)" + c.json + "}");
    }
}

}  // namespace
