// keys::all is the one list of the keys the game keeps: the cross promotion refuses them as counters,
// so a key written somewhere and missing from the list would be one a server could overwrite. The
// sources are read here: every write to the preferences store in game/, app/ and autopilot/ must name
// its key as a constant of namespace keys (saved_state.h) whose value is in the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/saved_state.h"

namespace {

namespace fs = std::filesystem;

// Writes whose key the list cannot hold, each with the reason it is safe.
const std::map<std::string, std::string> keys_chosen_elsewhere = {
    // file, then the key expression as written
    {"game/ads/cross_promo.cpp|identifier",
     "the promotion's counters, under identifiers CrossPromo::is_store_identifier took (never a game key)"},
};

std::string source_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

fs::path source_root() {
    const char* root = std::getenv("SCHOOLDAY_SOURCE_DIR");
    return root ? fs::path(root) : fs::path();
}

// The string constants of namespace keys: name -> value.
std::map<std::string, std::string> declared_keys(const std::string& header) {
    std::map<std::string, std::string> out;
    const std::regex constant(R"re(inline\s+constexpr\s+std::string_view\s+(\w+)\s*=\s*"([^"]*)"\s*;)re");
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

struct Write {
    int line;
    std::string key;  // the first argument, white space squeezed
};

// Every call of set_int, set_float or set_string (only the preferences store has them) and its key.
std::vector<Write> store_writes(const std::string& text) {
    std::vector<Write> out;
    const std::regex call(R"((\.|->)set_(int|float|string)\s*\()");
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        std::size_t at = static_cast<std::size_t>(it->position() + it->length());
        std::string key;
        for (int depth = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (depth == 0 && (c == ',' || c == ')')) break;
            if (c == '(' || c == '[' || c == '{') ++depth;
            if (c == ')' || c == ']' || c == '}') --depth;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!key.empty() && key.back() != ' ') key += ' ';
            } else {
                key += c;
            }
        }
        while (!key.empty() && key.back() == ' ') key.pop_back();
        const auto line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
        out.push_back({static_cast<int>(line), key});
    }
    return out;
}

// What is wrong with a write's key, or "" when it is a listed one.
std::string problem_of(const std::string& file, const std::string& key,
                       const std::map<std::string, std::string>& declared) {
    static const std::regex constant(R"((?:game::)?keys::(\w+)(\[[^\]]*\])?)");
    std::smatch m;
    if (std::regex_match(key, m, constant)) {
        const std::string name = m[1];
        if (name == "Levels" && m[2].matched) return "";  // each of them is checked to be listed below
        const auto it = declared.find(name);
        if (it == declared.end() || m[2].matched) return "keys::" + name + " is no string constant of saved_state.h";
        if (!game::keys::is_game_key(it->second)) return "\"" + it->second + "\" is missing from keys::all";
        return "";
    }
    if (keys_chosen_elsewhere.contains(file + "|" + key)) return "";
    return "the key is not a constant of namespace keys";
}

std::vector<std::string> problems_in(const std::string& file, const std::string& text,
                                     const std::map<std::string, std::string>& declared) {
    std::vector<std::string> out;
    for (const Write& w : store_writes(text))
        if (const std::string p = problem_of(file, w.key, declared); !p.empty())
            out.push_back(file + ":" + std::to_string(w.line) + ": set_*(" + w.key + ", ...): " + p);
    return out;
}

TEST(GameKeys, EveryKeyTheGameWritesIsInTheList) {
    const fs::path root = source_root();
    ASSERT_FALSE(root.empty()) << "SCHOOLDAY_SOURCE_DIR is not set";
    const auto declared = declared_keys(source_text(root / "game/core/saved_state.h"));
    ASSERT_GE(declared.size(), 18u) << "the constants of saved_state.h were not found";
    for (const auto& [name, value] : declared) EXPECT_TRUE(game::keys::is_game_key(value)) << name << " = " << value;
    for (const std::string_view level : game::keys::Levels) EXPECT_TRUE(game::keys::is_game_key(level)) << level;
    EXPECT_EQ(std::set<std::string_view>(game::keys::all.begin(), game::keys::all.end()).size(), game::keys::all.size())
        << "a key listed twice";

    std::vector<std::string> problems;
    int writes = 0;
    for (const char* folder : {"game", "app", "autopilot"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = source_text(entry.path());
            const std::string file = fs::relative(entry.path(), root).generic_string();
            writes += static_cast<int>(store_writes(text).size());
            for (std::string& p : problems_in(file, text, declared)) problems.push_back(std::move(p));
        }
    EXPECT_GE(writes, 30) << "the writes of the game were not found";
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST(GameKeys, TheCheckNamesAKeyLeftOutOfTheList) {
    const std::map<std::string, std::string> declared = {{"VoiceOn", "VoiceOn"}, {"Nickname", "nickname"}};
    const std::string text =
        "prefs.set_int(keys::VoiceOn, 1);\n"
        "store->set_string(\"pet\", name);\n"
        "prefs.set_float(\n    keys::Nickname, 2.0f);\n"
        "prefs.set_int(keys::Missing, 0);\n"
        "prefs.set_int(identifier, 0);\n";
    EXPECT_EQ(problems_in("game/x.cpp", text, declared),
              (std::vector<std::string>{
                  "game/x.cpp:2: set_*(\"pet\", ...): the key is not a constant of namespace keys",
                  "game/x.cpp:3: set_*(keys::Nickname, ...): \"nickname\" is missing from keys::all",
                  "game/x.cpp:5: set_*(keys::Missing, ...): keys::Missing is no string constant of saved_state.h",
                  "game/x.cpp:6: set_*(identifier, ...): the key is not a constant of namespace keys"}));
    EXPECT_TRUE(problems_in("game/ads/cross_promo.cpp", "prefs.set_int(identifier, 0);", declared).empty());
}

}  // namespace
