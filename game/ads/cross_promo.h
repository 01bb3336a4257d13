#pragma once
// The cross-promotion icon: one game of the publisher at a time, from the promotion server's list,
// moving on every `repeatRate` seconds (game time); a tap opens that game's store page. Per-game
// counters in the saved state (key: the game's identifier) remember what this cycle has shown, so
// the cycle carries on across runs. One long-lived copy; screens use the two static operations.
//
// Server texts: settings.txt holds the period in whole seconds (positive); list.txt holds entries
// "<identifier>_<category digit>" separated by line feeds; pictures are at games/<entry>.
// Since the list chooses the counters' keys, the counters are only kept under a store's identifier
// (is_store_identifier), never a key of keys::all, and a step removes the counters of games that no
// longer take part, so the store holds at most max_entries of them.
// Hostile input is logged once per run and then:
//   - a failed request, or a period that is not a positive integer, ends the start-up (no rotation);
//   - an entry whose identifier is not a store's identifier is left out of the list before anything
//     else looks at it (logged at info: nothing is wrong with the game): it never reaches an address
//     or a key;
//   - any other malformed entry (empty, no underscore, category not one digit) ends every rotation
//     step that reaches it, so the rotation does not get past it during this run, and gets no
//     picture request;
//   - only the first max_entries games left after the category filter take part (the rest are
//     never asked for), so a long list costs no more than a short one;
//   - a picture that fails leaves its hidden image empty (pictures over 2048 on a side are refused,
//     the others are kept at icon size by the PictureLoader).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/web_request.h"

namespace engine {
class Image;
}

namespace game {

enum class Category : int {
    Uncategorized = 0, Action = 1, Beauty = 2, Parking = 3, Simulation = 4, Doctor = 5, HyperCasual = 6,
    Sports = 7, Horror = 8,
};

// The promotion server's base address for this run (session option --promo-server); empty: none.
struct PromoSettings : engine::Service {
    std::string server;
    // "<server>/" + what: a base without its final slash gets one. Empty without a server.
    std::string address(std::string_view what) const;
};

class CrossPromo : public engine::Component {
public:
    static inline engine::Ref<CrossPromo> i;
    // Games of one rotation, at most: the first ones of the list, in its order.
    static constexpr std::size_t max_entries = 32;
    // Distinct problems with the server's data written to the log, at most, per run.
    static constexpr std::size_t max_reports = 20;
    // The longest identifier taken. Real ones are far shorter (a package name of a few dozen
    // characters, an app id of ten digits); the bound keeps each counter's key, its picture address
    // and its log line short, and a list's counters within a few kilobytes of the store.
    static constexpr std::size_t max_identifier_length = 128;

    engine::Ref<engine::GameObject> CrossPromoGO;
    engine::Ref<engine::Image> cpIcon;
    std::string imageLink;
    std::string storeTextLink;
    std::string storeSettingLink;
    std::string storeImagesFolderLink;
    std::string appPlayStoreLink;
    std::string app;
    std::string appPackage;
    std::string category;
    std::vector<std::string> appsText;
    int repeatRate = 0;
    Category selectCategory = Category::Uncategorized;
    std::vector<std::string> allAppPackages;
    std::vector<engine::Ref<engine::Image>> downloadedSprites;
    std::map<std::string, engine::Ref<engine::Image>> imagesDictionary;
    engine::Ref<engine::GameObject> downloadedImagesParent;
    std::string downloadedString;
    bool showOnDownload = false;
    bool stopShowing = false;

    // For the two text requests (the pictures follow the PictureLoader's options).
    engine::RequestOptions request_options;

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Both act on `i`; without one they log an error and do nothing.
    static void ShowCrossPromotionIcon();
    static void HideCrossPromotionIcon();

    void DownloadAllImages();
    void Downloaded();
    void CheckOnDownload();

    engine::Sequence GetSettingsOfStore();
    engine::Sequence GetListOfLinksOfImages(std::string url);
    // One rotation step.
    void ProcessTextData();
    void GetImage();
    void OnClickListener();

    // An entry split into its fields; nullopt when malformed.
    struct Entry {
        std::string identifier;
        int category = 0;
    };
    static std::optional<Entry> parse_entry(std::string_view entry);
    // A store's identifier: a package name (two or more names joined by dots, each a letter and then
    // letters and digits: com.example.game) or a numeric app id (digits, no leading zero), 1 to
    // max_identifier_length characters, and no key of keys::all. Such a one is safe in an address and
    // as a counter's key, and is the only kind of key the rotation writes or removes.
    static bool is_store_identifier(std::string_view identifier);
    // Why `identifier` is not one, for the log; empty when it is.
    static std::string identifier_problem(std::string_view identifier);
    // The period: surrounding white space, then decimal digits only; nullopt unless 1..INT_MAX.
    static std::optional<int> parse_period(std::string_view body);

private:
    // The list's entries with the identifiers that are not a store's left out (and reported once).
    std::vector<std::string> screened_entries();
    // The only writes of a counter: under a store's identifier.
    void set_counter(std::string_view identifier, int value);
    // Removes the counters of games not among `kept`.
    void forget_other_games(const std::vector<std::string>& kept);
    // Step 8.3: the store page of appPackage for this platform; other platforms keep the old one.
    void set_store_link();
    // True when the step has to run again (step 9: the entry was shown already this cycle).
    bool step_once();
    void report_once(const std::string& line, engine::LogLevel level = engine::LogLevel::Error);

    std::set<std::string> reported_;
};

}  // namespace game
