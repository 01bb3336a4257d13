// The cross promotion's reading of what the promotion server sends: settings.txt (the period) and
// list.txt (the games), through the component's own rotation steps in a world of its own per input.
//
// Input: one byte of options, then settings.txt's text up to the first NUL byte and list.txt's after
// it (no NUL: an empty settings text and all of it as the list). Options: bits 0-1 the platform
// (Desktop, Android, iOS, Android), bits 2-4 how many rotation steps follow the first, bit 5 a tap on
// the icon after them.
//
// Besides crashes it stops on a broken promise of game/ads/cross_promo.h: a period that is not the
// whole positive number the text holds, an identifier that is not a store's reaching a key, an
// address or the shown game, a store page the system opener would refuse, a listed game overwriting
// one of the game's own saved-state keys, or more counters in the store than games take part.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/url_filter.h"
#include "engine/prefs/preferences_store.h"
#include "game/ads/cross_promo.h"
#include "game/core/saved_state.h"

namespace {

using game::CrossPromo;

void check(bool ok, const char* what, std::string_view detail = {}) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s: \"%s\"\n", what, engine::printable(detail).c_str());
    std::abort();
}

// The period as documented: white space around decimal digits (a leading '+' is let through), 1..INT_MAX.
std::optional<int> documented_period(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return std::nullopt;
    }
    if (value <= 0) return std::nullopt;
    return static_cast<int>(value);
}

// The game's own keys (besides GameToShow, the rotation's), each holding this before the rotation.
constexpr std::int32_t sentinel = 0x5ad;
bool is_guarded(std::string_view key) { return key != game::keys::GameToShow; }

void check_state(const CrossPromo& promo, const engine::PreferencesStore& prefs) {
    for (const std::string* id : {&promo.appPackage, &promo.imageLink})
        check(id->empty() || CrossPromo::is_store_identifier(*id), "unsafe identifier shown", *id);
    for (const std::string& entry : promo.allAppPackages) {
        const std::string_view id = std::string_view(entry).substr(0, entry.find('_'));
        check(entry.empty() || CrossPromo::is_store_identifier(id), "unsafe entry given a picture", entry);
    }
    check(promo.allAppPackages.size() == promo.downloadedSprites.size(), "one hidden image per game");
    if (!promo.appPlayStoreLink.empty())
        check(engine::url_refusal(promo.appPlayStoreLink).empty(), "store page refused by the opener",
              promo.appPlayStoreLink);
    for (const std::string_view key : game::keys::all)
        if (is_guarded(key)) check(prefs.get_int(key) == sentinel, "saved-state key overwritten", key);
    std::size_t counters = 0;
    for (const std::string& key : prefs.keys()) {
        check(game::keys::is_game_key(key) || CrossPromo::is_store_identifier(key), "a key of the list's own", key);
        counters += !game::keys::is_game_key(key);
    }
    check(counters <= CrossPromo::max_entries, "more counters than games take part");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto nul = rest.find('\0');
    const std::string_view settings = nul == std::string_view::npos ? std::string_view() : rest.substr(0, nul);
    const std::string_view list = nul == std::string_view::npos ? rest : rest.substr(nul + 1);

    const std::optional<int> period = CrossPromo::parse_period(settings);
    check(period == documented_period(settings), "period read otherwise than documented", settings);

    engine::LogCapture quiet;
    engine::World world;
    auto& platform = world.service<engine::Platform>();
    constexpr engine::PlatformKind kinds[] = {engine::PlatformKind::Desktop, engine::PlatformKind::Android,
                                              engine::PlatformKind::IOS, engine::PlatformKind::Android};
    platform.set_platform(kinds[options & 3]);
    auto& prefs = world.service<engine::PreferencesStore>();
    for (const std::string_view key : game::keys::all)
        if (is_guarded(key)) prefs.set_int(key, sentinel);

    auto* promo = world.create("CrossPromo")->add_component<CrossPromo>();
    promo->repeatRate = period.value_or(30);
    promo->downloadedString = std::string(list);
    const int steps = 1 + ((options >> 2) & 7);
    for (int s = 0; s < steps; ++s) {
        promo->ProcessTextData();
        check_state(*promo, prefs);
    }
    if (options & 0x20) {
        promo->OnClickListener();
        check_state(*promo, prefs);
    }
    world.frame(1.0f / 60.0f);  // the picture requests, refused without a server, are answered
    check_state(*promo, prefs);
    return 0;
}
