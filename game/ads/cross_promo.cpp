/*
 * Rotates an icon that advertises other games, from a list fetched over the web. The start
 * sequence fetches the period and then the list; the list is processed on arrival, at each period
 * and after a tap. One pass screens the entries, keeps those of this app's category, and either
 * shows the game at the stored position or moves past it. The position and a shown-counter per
 * game live in the preferences store, the counter under the game's own identifier, so identifiers
 * are checked before they are used as keys. Hiding the icon stops the rotation through stopShowing
 * while the timer goes on.
 */
#include "game/ads/cross_promo.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>

#include "engine/anim/animator.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/net/picture_loader.h"
#include "engine/net/web_requests.h"
#include "engine/platform/platform.h"
#include "engine/platform/url_filter.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/parental_gate.h"
#include "game/core/saved_state.h"

namespace game {
namespace {

constexpr std::string_view ios_store_address = "itms-apps://itunes.apple.com/app/id";

// Plain ASCII ranges rather than std::isdigit and std::isalpha, which follow the locale and are
// undefined for negative char values, such as bytes of UTF-8 text from the server can be.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_letter_or_digit(char c) { return is_letter(c) || is_digit(c); }

// Without an underscore find gives npos, and the whole entry counts as the identifier. It
// allocates nothing; the view is valid as long as the text behind the entry.
std::string_view identifier_of(std::string_view entry) { return entry.substr(0, entry.find('_')); }

// A short, loggable rendering of text from the server.
std::string shown(std::string_view text) {
    // The cut comes before printable(), so it counts raw characters: of a text of 75 the first 60
    // are rendered, with the dots inside the closing quote.
    constexpr std::size_t most = 60;
    std::string out(1, '"');
    out.append(engine::printable(text.substr(0, most)));
    if (text.size() > most) out.append("...");
    out.push_back('"');
    return out;
}

void set_active(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->set_active(active);
}

}  // namespace

// Joins with exactly one added slash when the server lacks it: "host" and "list" give "host/list",
// and so do "host/" and "list". An empty server gives an empty address instead of "/list", so
// callers can test for it.
std::string PromoSettings::address(std::string_view what) const {
    if (server.empty()) return {};
    std::string base = server;
    if (base.back() != '/') base += '/';
    return base + std::string(what);
}

void CrossPromo::awake() {
    // Each run begins at the head of the list, but the counters of the games are left alone: with
    // A at 1 and B at 0 from before, the first pass moves past A and the second shows B.
    world().service<engine::PreferencesStore>().set_int(keys::GameToShow, 0);
    engine::claim_single_instance(i, *this);
}

void CrossPromo::start() { start_sequence(GetSettingsOfStore()); }

void CrossPromo::on_destroy() { engine::release_single_instance(i, *this); }

// The whole trimmed body must be one number: " +30\n" gives 30, while "30s", "0", an empty body
// and anything above INT_MAX give nullopt.
std::optional<int> CrossPromo::parse_period(std::string_view body) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = body.find_first_not_of(space);
    if (first == std::string_view::npos) return std::nullopt;
    // The search above found a character that is not a space, so the trimmed body is not empty and
    // front() below is valid.
    body = body.substr(first, body.find_last_not_of(space) - first + 1);
    if (body.front() == '+') body.remove_prefix(1);  // "-5" parses, and is refused as not positive
    long long value = 0;
    // from_chars takes no leading plus, hence the step above, and stops at the first character it
    // can't use, so end must be compared with the end of the body to refuse "30s".
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size() || value <= 0 || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Returns an empty string for a usable identifier, otherwise the end of a sentence for the log.
// The identifier becomes a preferences key, so names the game keeps for itself are refused here.
std::string CrossPromo::identifier_problem(std::string_view id) {
    if (id.empty()) return "is empty";
    if (id.size() > max_identifier_length)
        return "is longer than " + std::to_string(max_identifier_length) + " characters";
    if (keys::is_game_key(id)) return "names a key the game keeps";
    // "12345" passes; "012" and a lone "0" are refused.
    if (std::ranges::all_of(id, is_digit)) return id.front() == '0' ? "is a number with a leading zero" : "";
    // A package name: two or more names joined by dots, each a letter and then letters and digits.
    constexpr std::string_view not_a_name = "is not a package name (com.example.game) or a numeric app id";
    // For "com.example.game" the dots are found at 3 and 11, and the third search ends at the size
    // with names at 3, which passes. "com" ends with names at 1 and is refused; "com." and
    // "com..game" fail on an empty name.
    for (std::size_t at = 0, names = 1;; ++names) {
        const std::size_t dot = std::min(id.find('.', at), id.size());
        const std::string_view name = id.substr(at, dot - at);
        if (name.empty() || !is_letter(name.front()) || !std::ranges::all_of(name, is_letter_or_digit))
            return std::string(not_a_name);
        if (dot == id.size()) return names >= 2 ? "" : std::string(not_a_name);
        at = dot + 1;
    }
}

bool CrossPromo::is_store_identifier(std::string_view id) { return identifier_problem(id).empty(); }

// The category is exactly one digit after the first underscore: "com.example.game_3" gives 3,
// while "com.example.game_12", "_3" and an entry without an underscore give nullopt.
std::optional<CrossPromo::Entry> CrossPromo::parse_entry(std::string_view entry) {
    const auto bar = entry.find('_');
    if (bar == std::string_view::npos || bar == 0) return std::nullopt;
    const std::string_view cat = entry.substr(bar + 1);
    if (cat.size() != 1 || cat[0] < '0' || cat[0] > '9') return std::nullopt;
    return Entry{std::string(entry.substr(0, bar)), cat[0] - '0'};
}

void CrossPromo::report_once(const std::string& line, engine::LogLevel level) {
    // The set grows to max_reports + 1 lines and no further. The line that takes it over the limit
    // is replaced by the closing notice, and later ones return here.
    if (reported_.size() > max_reports || !reported_.insert(line).second) return;
    if (reported_.size() <= max_reports)
        engine::log_line(level, line);
    else
        engine::log_line(level, "cross promotion: more problems with the server's data; no more are reported this run");
}

// The period must be known before the list is requested, because the list's sequence starts the
// timer with repeatRate. A failure at any step ends the chain, with no second attempt here.
engine::Sequence CrossPromo::GetSettingsOfStore() {
    if (storeSettingLink.empty()) {  // no server for this run: the request could only fail
        engine::log_info("cross promotion: no server address; the icon waits");
        co_return;
    }
    auto req = world().service<engine::WebRequests>().get(storeSettingLink, request_options);
    co_await engine::wait_for(req);
    if (!req->succeeded()) {
        engine::log_error("cross promotion: settings request failed: " + req->error());
        co_return;
    }
    const std::optional<int> period = parse_period(req->body());
    if (!period) {
        engine::log_error("cross promotion: the period " + shown(req->body()) +
                          " is not a positive whole number of seconds; no rotation this run");
        co_return;
    }
    repeatRate = *period;
    req.reset();
    start_sequence(GetListOfLinksOfImages(storeTextLink));
}

// The address is taken by value so that it lives in the coroutine's own frame and not in the
// caller's.
engine::Sequence CrossPromo::GetListOfLinksOfImages(std::string url) {
    auto req = world().service<engine::WebRequests>().get(std::move(url), request_options);
    co_await engine::wait_for(req);
    if (!req->succeeded()) {
        engine::log_error("cross promotion: list request failed: " + req->error());
        co_return;
    }
    downloadedString = req->body();
    ProcessTextData();
    // The timer holds a Ref and tests it at each call, as the component may be gone by then. With
    // a period of 30 the list is processed at once, then after 30 and 60 seconds.
    engine::Ref<CrossPromo> self(this);
    invoke_repeating(
        [self] {
            if (self) self->ProcessTextData();
        },
        repeatRate, repeatRate);
}

// Splits the raw text afresh on each call, so a bad entry is met again at each pass; report_once
// keeps that from filling the log. The result holds copies and does not depend on downloadedString
// afterwards.
std::vector<std::string> CrossPromo::screened_entries() {
    std::vector<std::string> out;
    std::string_view rest = downloadedString;
    for (;;) {
        const auto lf = rest.find('\n');
        const std::string_view entry = rest.substr(0, lf);
        // An empty entry is left to the rotation, which stops at it as at any malformed one.
        if (const std::string problem = entry.empty() ? "" : identifier_problem(identifier_of(entry)); !problem.empty())
            report_once("cross promotion: entry " + shown(entry) + " is left out: its identifier " + problem,
                        engine::LogLevel::Info);
        else
            out.emplace_back(entry);
        // The text after the last line feed is an entry too: "a\nb" gives two, and the loop ends
        // at the one with no line feed behind it.
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
    return out;
}

// With three games all at counter 1 and the position at 0, three passes move past them, the third
// clearing the counters, and the fourth shows the first game again.
void CrossPromo::ProcessTextData() {
    // Every pass either shows an entry or advances past one, and the end clears every counter, so
    // this ends within one pass over the list; the bound only guards against a corrupted store.
    for (std::size_t pass = 0; pass <= appsText.size() + 1; ++pass)
        if (!step_once()) return;
}

// Returns true when it moved past a game and another pass is wanted, false when a game was shown
// or nothing more can be done. Early returns for malformed entries leave appsText and the counters
// as they were.
bool CrossPromo::step_once() {
    if (stopShowing) return false;
    auto& prefs = world().service<engine::PreferencesStore>();
    const std::string& own = world().service<engine::Platform>().application_identifier();
    const std::vector<std::string> entries = screened_entries();
    auto malformed = [this](const std::string& entry) {
        report_once("cross promotion: malformed entry " + shown(entry) + "; the rotation stops there this run");
        return false;
    };

    // This app's own entry decides which category is advertised. If it is listed twice the last
    // one wins, and if it is absent selectCategory keeps its earlier value.
    for (const std::string& entry : entries)
        if (identifier_of(entry) == own) {
            const auto parsed = parse_entry(entry);
            if (!parsed) return malformed(entry);
            selectCategory = static_cast<Category>(parsed->category);
        }

    std::vector<std::string> kept;
    // In this branch a malformed entry of any category stops the pass. Without a category the
    // entries are taken as they are, and just the one at the position is parsed, further down.
    if (selectCategory != Category::Uncategorized) {
        for (const std::string& entry : entries) {
            const auto parsed = parse_entry(entry);
            if (!parsed) return malformed(entry);
            if (parsed->category == static_cast<int>(selectCategory) && parsed->identifier != own)
                kept.push_back(entry);
        }
    } else {
        kept = entries;
    }
    if (kept.size() > max_entries) {
        report_once("cross promotion: the list has " + std::to_string(kept.size()) + " games; the first " +
                    std::to_string(max_entries) + " take part");
        kept.resize(max_entries);
    }
    appsText = kept;
    // Runs before the test for an empty list, so when no game is left the old counters go as well.
    forget_other_games(kept);
    if (kept.empty()) return false;

    const int count = static_cast<int>(kept.size());
    // The stored position may lie beyond a list that came out shorter, so it is brought back to 0
    // before it is used as an index.
    int index = prefs.get_int(keys::GameToShow);
    if (index < 0 || index >= count) index = 0;
    const auto parsed = parse_entry(kept[static_cast<std::size_t>(index)]);
    if (!parsed) return malformed(kept[static_cast<std::size_t>(index)]);
    app = kept[static_cast<std::size_t>(index)];
    appPackage = parsed->identifier;
    category = app.substr(app.find('_') + 1);

    // allAppPackages is filled at the first pass that gets here, which keeps the pictures from
    // being requested again at later passes.
    if (allAppPackages.empty()) {
        allAppPackages = kept;
        DownloadAllImages();
    }

    // A counter of 0 or less means not yet shown in this round; a game without a counter is
    // expected to read as 0. A game listed twice shares one counter, so its second entry is passed
    // over.
    if (prefs.get_int(appPackage) <= 0) {
        set_counter(appPackage, prefs.get_int(appPackage) + 1);
        imageLink = appPackage;
        set_store_link();
        if (CrossPromoGO)
            if (auto* button = CrossPromoGO->get_component<engine::Button>()) {
                // The old listener is removed first; otherwise each game shown would add one, and
                // a single tap would open the page and advance the rotation several times.
                button->on_click.clear();
                engine::Ref<CrossPromo> self(this);
                button->on_click.add([self] {
                    if (self) self->OnClickListener();
                });
            }
        GetImage();
        prefs.set_int(keys::GameToShow, index + 1 >= count ? 0 : index + 1);
        return false;
    }

    // The end of the list was reached on a game already shown, so the round is over: all counters
    // return to 0 and the next pass shows the first game.
    if (index + 1 >= count) {
        for (const std::string& entry : kept) set_counter(identifier_of(entry), 0);
        prefs.set_int(keys::GameToShow, 0);
    } else {
        prefs.set_int(keys::GameToShow, index + 1);
    }
    return true;
}

void CrossPromo::set_counter(std::string_view identifier, int value) {
    // Every identifier here came through screened_entries(); this keeps a game key safe whatever changes.
    if (!engine::expect(is_store_identifier(identifier),
                        "a cross promotion counter under a key the list may not choose"))
        return;
    world().service<engine::PreferencesStore>().set_int(identifier, value);
}

// Removes counters of games no longer listed. The store also holds the game's own keys, and
// is_store_identifier refuses those, so the test must stay beside the remove. The set holds views
// into kept, which must not change meanwhile.
void CrossPromo::forget_other_games(const std::vector<std::string>& kept) {
    std::set<std::string_view, std::less<>> listed;
    for (const std::string& entry : kept) listed.insert(identifier_of(entry));
    auto& prefs = world().service<engine::PreferencesStore>();
    for (const std::string& key : prefs.keys())
        if (!listed.contains(key) && is_store_identifier(key)) prefs.remove(key);
}

// Builds the link from appPackage, which must be set first. On the desktop the link is left
// untouched.
void CrossPromo::set_store_link() {
    switch (world().service<engine::Platform>().platform()) {
        case engine::PlatformKind::Android:
            appPlayStoreLink = std::string(AdsInappManager::store_details_address) + url_escape(appPackage);
            break;
        case engine::PlatformKind::IOS:
            appPlayStoreLink = std::string(ios_store_address) + url_escape(appPackage);
            break;
        case engine::PlatformKind::Desktop:
            break;
    }
}

void CrossPromo::GetImage() {
    // find rather than operator[], so that looking up an unknown game adds no empty entry; the
    // icon then keeps its present picture.
    const auto it = imagesDictionary.find(imageLink);
    if (cpIcon && it != imagesDictionary.end() && it->second) cpIcon->sprite = it->second->sprite;
}

void CrossPromo::DownloadAllImages() {
    // Sized before the loop so that slot k belongs to entry k, even for a malformed entry, which
    // gets an image object but no download.
    downloadedSprites.assign(allAppPackages.size(), {});
    auto& loader = world().service<engine::PictureLoader>();
    engine::Ref<CrossPromo> self(this);
    for (std::size_t k = 0; k < allAppPackages.size(); ++k) {
        const std::string& entry = allAppPackages[k];
        engine::GameObject* parent = downloadedImagesParent.get();
        engine::GameObject* o = parent ? &engine::create_ui_object(world(), "Sprite " + std::to_string(k), parent)->game_object()
                                       : world().create("Sprite " + std::to_string(k));
        auto* image = o->add_component<engine::Image>();
        image->preserve_aspect = true;
        engine::Ref<engine::Image> target(image);
        downloadedSprites[k] = target;
        imagesDictionary[std::string(identifier_of(entry))] = target;
        // The object merely holds the picture for the icon to copy, so it stays inactive.
        o->set_active(false);
        if (!parse_entry(entry)) continue;  // malformed: no picture address made of it
        const std::string url = storeImagesFolderLink + entry;
        // Loads may finish after the objects are gone, so both callbacks hold Refs and test them.
        // The address is copied because the loop's string ends with its iteration.
        loader.load(
            url,
            [target](engine::SpriteRef s) {
                if (target) target->sprite = std::move(s);
            },
            [self, url](bool ok, const std::string& error) {
                if (!self) return;
                if (ok)
                    self->Downloaded();
                else
                    engine::log_error("cross promotion: picture " + shown(url) + " failed: " + error);
            });
    }
}

void CrossPromo::Downloaded() {
    if (showOnDownload) ShowCrossPromotionIcon();
}

void CrossPromo::CheckOnDownload() {
    if (!showOnDownload) return;
    if (cpIcon) cpIcon->game_object().set_active(true);
    stopShowing = false;
}

// Called before the image objects exist, it notes the wish in showOnDownload, and Downloaded calls
// it again when a picture arrives. The wish is not cleared here, so later pictures come through
// here too.
void CrossPromo::ShowCrossPromotionIcon() {
    CrossPromo* c = i.get();
    if (!c) {
        engine::log_info("cross promotion: no icon to show");
        return;
    }
    if (c->downloadedSprites.empty() || !c->downloadedSprites[0]) {
        c->showOnDownload = true;
        c->stopShowing = false;
        return;
    }
    if (c->cpIcon) c->cpIcon->sprite = c->downloadedSprites[0]->sprite;
    c->set_store_link();
    set_active(c->CrossPromoGO, true);
    if (c->cpIcon) c->cpIcon->game_object().set_active(true);
    if (c->CrossPromoGO)
        if (auto* animator = c->CrossPromoGO->get_component<engine::Animator>()) animator->set_bool("Animate", true);
    c->stopShowing = false;
}

void CrossPromo::HideCrossPromotionIcon() {
    CrossPromo* c = i.get();
    if (!c) {
        engine::log_info("cross promotion: no icon to hide");
        return;
    }
    if (!c->CrossPromoGO) return;
    set_active(c->CrossPromoGO, false);
    if (c->cpIcon) c->cpIcon->game_object().set_active(false);
    // Without this a picture that arrives later would bring the hidden icon back through
    // Downloaded.
    c->showOnDownload = false;
    c->stopShowing = true;
}

// Marks the tapped game as shown and moves on at once rather than at the next period. With no
// link, as on the desktop, the rotation still advances.
void CrossPromo::OnClickListener() {
    if (appPlayStoreLink.empty())
        engine::log_info("cross promotion: no store page on this platform");
    else
        open_behind_gate(world(), appPlayStoreLink);  // the address as it stands before the step below
    if (!appPackage.empty()) set_counter(appPackage, 1);
    ProcessTextData();
}

}  // namespace game
