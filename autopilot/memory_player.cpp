/*
 * Each act() call stores what the cards show in a memory keyed by game object and, once nothing is
 * turning, lets tap_next() choose a card from it. A tap sets tapped_ and watching_, which make
 * later calls wait for that card to turn up. The shared wait_ counts up while a tap is watched and
 * down while the child thinks, so it is set anew at each switch.
 */
#include "autopilot/memory_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {
namespace {

using engine::ScreenNode;
using engine::ScreenRole;

constexpr float kSettled = 0.98f;  // of a card's widest shape: it has finished turning

const ScreenNode* pick(Context& c, const std::vector<const ScreenNode*>& from) {
    if (from.empty()) return nullptr;
    return from[static_cast<std::size_t>(c.random.range(0, static_cast<int>(from.size())))];
}

}  // namespace

bool MemoryPlayer::applies(Context& c) { return c.screen.first(ScreenRole::Card, "card") != nullptr; }

// A popup over the cards (the pause panel) does not make the child forget them; cards that are
// gone are forgotten.
void MemoryPlayer::stop(Context&) {
    std::erase_if(seen_, [](const Seen& s) { return !s.card; });
    tapped_.reset();
    watching_ = false;
    wait_ = 0.0f;
    missed_last_ = false;
}

// The reference points into seen_, so it holds only until a call adds another card. Forgetting
// vanished cards before adding keeps the list from growing with each new game.
MemoryPlayer::Seen& MemoryPlayer::seen(const engine::Ref<engine::GameObject>& card) {
    for (Seen& s : seen_)
        if (s.card == card) return s;
    std::erase_if(seen_, [](const Seen& s) { return !s.card; });
    seen_.push_back({card, {}, 0.0f});
    return seen_.back();
}

void MemoryPlayer::act(Context& c) {
    bool settled = true;
    bool tapped_up = false;
    for (const ScreenNode* n : c.screen.all(ScreenRole::Card, "card")) {
        Seen& s = seen(n->object);
        const float shape = n->rect.size.y > 0.0f ? n->rect.size.x / n->rect.size.y : 0.0f;
        s.shape = std::max(s.shape, shape);
        if (!n->label.empty()) s.label = n->label;
        // A card whose widest shape was 0.8 counts as turning below 0.784.
        const bool turning = shape < kSettled * s.shape;
        settled = settled && !turning;
        if (n->object.get() == tapped_.get()) tapped_up = n->selected && !turning;
    }
    if (watching_) {
        wait_ += c.dt;
        // If the tapped card is gone or stays down, tapped_up stays false and only the time limit
        // ends the watch.
        if (!(settled && tapped_up) && wait_ < give_up_seconds) return;
        watching_ = false;
        wait_ = c.random.range(min_think_seconds, max_think_seconds);
    }
    if (!settled) return;
    if ((wait_ -= c.dt) > 0.0f) return;
    tap_next(c);
}

void MemoryPlayer::tap_next(Context& c) {
    std::vector<const ScreenNode*> down, up;
    for (const ScreenNode* n : c.screen.all(ScreenRole::Card, "card")) {
        if (n->selected) up.push_back(n);
        else if (n->enabled && n->reachable && n->rect.size.x > 0.0f) down.push_back(n);
    }
    if (down.empty()) return;
    // Found pairs lie face up two by two; the open card is the one showing what no other shows.
    const ScreenNode* open = nullptr;
    // With A, A and B face up, B is counted once and is the open card.
    for (const ScreenNode* n : up)
        if (std::count_if(up.begin(), up.end(), [&](const ScreenNode* m) { return m->label == n->label; }) == 1)
            open = n;
    const auto label_of = [&](const ScreenNode* n) { return seen(n->object).label; };
    std::vector<const ScreenNode*> unseen;
    for (const ScreenNode* n : down)
        if (label_of(n).empty()) unseen.push_back(n);
    // `besides` keeps a card from being matched with itself.
    const auto partner_of = [&](const std::string& label, const ScreenNode* besides) -> const ScreenNode* {
        if (label.empty()) return nullptr;
        for (const ScreenNode* n : down)
            if (n != besides && label_of(n) == label) return n;
        return nullptr;
    };

    const ScreenNode* choice = nullptr;
    if (open) {
        if (const ScreenNode* partner = partner_of(open->label, nullptr)) {
            // The chance is drawn only when a miss is allowed: not right after one, nor when the
            // partner is the last card down.
            if (missed_last_ || down.size() == 1 || c.random.value() >= miss_chance) {
                choice = partner;
                missed_last_ = false;
            } else {
                std::vector<const ScreenNode*> others;
                for (const ScreenNode* n : down)
                    if (n != partner) others.push_back(n);
                choice = pick(c, others);
                missed_last_ = true;
                ++misses_;
            }
        }
    } else {
        // Only the first card of a known pair is turned here; the next choice finds its partner
        // through the open card.
        for (const ScreenNode* n : down)
            if (partner_of(label_of(n), n)) {
                choice = n;
                break;
            }
    }
    // `down` is not empty here, so there is a card to tap even when all have been seen.
    if (!choice) choice = unseen.empty() ? pick(c, down) : pick(c, unseen);

    c.hand.tap(choice->center());
    ++taps_;
    tapped_ = choice->object;
    watching_ = true;
    wait_ = 0.0f;
}

}  // namespace autopilot
