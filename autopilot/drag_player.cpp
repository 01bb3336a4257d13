#include "autopilot/drag_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {
namespace {

using engine::ScreenNode;
using engine::ScreenRole;

// Lower case (ASCII), no surrounding spaces, single spaces between words.
std::string plain(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool space = false;
    for (const char ch : s) {
        const auto u = static_cast<unsigned char>(ch);
        if (std::isspace(u)) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += static_cast<char>(std::tolower(u));
    }
    return out;
}

// Who works with what, as a child knows it: the profession first, then its tool.
constexpr std::pair<std::string_view, std::string_view> kTools[] = {
    {"cook", "pan"},
    {"cook", "frying pan"},
    {"firefighter", "fire extinguisher"},
    {"firefighter", "extinguisher"},
    {"doctor", "stethoscope"},
    {"farmer", "tractor"},
    {"painter", "palette"},
    {"mechanic", "wrench"},
    {"pilot", "airplane"},
    {"pilot", "plane"},
    {"astronaut", "rocket"},
    {"teacher", "books"},
    {"teacher", "book"},
    {"police officer", "police car"},
    {"singer", "microphone"},
    {"scientist", "microscope"},
};

bool has_size(const ScreenNode& n) { return n.rect.size.x > 0.0f && n.rect.size.y > 0.0f; }

const ScreenNode* node_of(engine::ScreenTree& screen, const engine::GameObject* object) {
    if (!object) return nullptr;
    for (const ScreenNode& n : screen.nodes())
        if (n.object.get() == object) return &n;
    return nullptr;
}

// A finger at the piece's centre would pick it up: a drag there goes to the piece itself (a placed
// piece has stopped taking drags).
bool draggable(engine::ScreenTree& screen, const ScreenNode& piece) {
    if (!piece.enabled || !piece.reachable || !has_size(piece)) return false;
    const ScreenNode* taker = screen.touched_at(piece.center(), engine::ScreenTree::Touch::Drag);
    return taker && taker->object.get() == piece.object.get();
}

}  // namespace

int fit(std::string_view piece_label, std::string_view slot_label) {
    const std::string piece = plain(piece_label), slot = plain(slot_label);
    if (piece.empty() || slot.empty()) return 0;
    if (piece == slot) return 2;
    const auto letter = [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; };
    if (piece.size() == 1 && letter(piece[0]) && slot.size() > 1 && slot[0] == piece[0] && letter(slot[1])) return 1;
    for (const auto& [who, what] : kTools)
        if ((piece == what && slot == who) || (piece == who && slot == what)) return 1;
    return 0;
}

bool DragPlayer::applies(Context& c) {
    if (phase_ != Phase::Looking) return true;  // a drag under way is finished, and its verdict read
    bool piece = false, slot = false;
    for (const ScreenNode& n : c.screen.nodes()) {
        piece = piece || (n.role == ScreenRole::Piece && n.reachable && n.enabled);
        slot = slot || n.role == ScreenRole::Slot;
        if (piece && slot) return true;
    }
    return false;
}

DragPlayer::PieceMemory& DragPlayer::memory_of(engine::GameObject* piece) {
    std::erase_if(memory_, [](const PieceMemory& m) { return !m.piece; });
    for (PieceMemory& m : memory_)
        if (m.piece.get() == piece) return m;
    memory_.push_back({piece, false, {}});
    return memory_.back();
}

bool DragPlayer::refused_before(const PieceMemory& m, const ScreenNode& slot) const {
    return std::any_of(m.refused.begin(), m.refused.end(), [&](const SlotSeen& r) {
        return r.slot.get() == slot.object.get() && r.label == slot.label;
    });
}

bool DragPlayer::begin_drag(Context& c) {
    std::vector<const ScreenNode*> pieces, slots;
    for (const ScreenNode& n : c.screen.nodes()) {
        if (n.role == ScreenRole::Piece && n.enabled && n.reachable && has_size(n)) pieces.push_back(&n);
        if (n.role == ScreenRole::Slot && !n.selected && n.enabled && n.reachable && has_size(n)) slots.push_back(&n);
    }
    if (pieces.empty() || slots.empty()) return false;

    for (const ScreenNode* piece : pieces) {
        if (!draggable(c.screen, *piece)) continue;
        PieceMemory& memory = memory_of(piece->object.get());
        std::vector<const ScreenNode*> open;
        for (const ScreenNode* s : slots)
            if (!refused_before(memory, *s)) open.push_back(s);
        if (open.empty()) {
            // Every open slot refused it: a verdict was misread (the game moved on under the
            // finger), so it starts over rather than leave the piece where it is.
            memory.refused.clear();
            open = slots;
        }
        const auto distance = [&](const ScreenNode* s) { return glm::distance(s->center(), piece->center()); };
        const ScreenNode* best = nullptr;
        int best_fit = 0;
        for (const ScreenNode* s : open) {
            const int f = fit(piece->label, s->label);
            if (!best || f > best_fit || (f == best_fit && distance(s) < distance(best))) {
                best = s;
                best_fit = f;
            }
        }
        const ScreenNode* target = best;
        if (best_fit > 0 && !memory.rolled && open.size() > 1) {
            memory.rolled = true;
            if (until_wrong_ == kUndrawn)
                until_wrong_ = first_wrong_within > 0 ? c.random.range(0, first_wrong_within) : kDone;
            const bool due = until_wrong_ >= 0 && until_wrong_-- == 0;
            if (c.random.value() < wrong_first_chance || due) {
                std::vector<const ScreenNode*> wrong;
                for (const ScreenNode* s : open)
                    if (s != best) wrong.push_back(s);
                target = wrong[static_cast<std::size_t>(c.random.range(0, static_cast<int>(wrong.size())))];
            }
        }

        piece_ = piece->object;
        slot_ = target->object;
        slot_label_ = target->label;
        from_ = piece->center();
        to_ = target->center();
        bow_ = c.random.range(-0.15f, 0.15f) * glm::distance(from_, to_);
        duration_ = c.random.range(min_drag_seconds, max_drag_seconds);
        elapsed_ = 0.0f;
        frames_ = c.random.range(1, 3);  // frames the finger rests on the piece before it moves
        c.hand.press(from_);
        phase_ = Phase::Pressed;
        return true;
    }
    return false;
}

glm::vec2 DragPlayer::path_point(float t) const {
    const glm::vec2 d = to_ - from_;
    const float length = glm::length(d);
    const glm::vec2 side = length > 0.0f ? glm::vec2(-d.y, d.x) / length : glm::vec2(0.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    return from_ + d * eased + side * (bow_ * std::sin(std::numbers::pi_v<float> * t));
}

void DragPlayer::act(Context& c) {
    switch (phase_) {
        case Phase::Looking:
            if ((wait_ -= c.dt) > 0.0f) return;
            if (!begin_drag(c)) wait_ = 0.2f;  // nothing to drag now: look again in a moment
            return;
        case Phase::Pressed:
            if (--frames_ <= 0) phase_ = Phase::Moving;
            return;
        case Phase::Moving: {
            elapsed_ += c.dt;
            const float t = std::min(1.0f, duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
            c.hand.move(path_point(t));
            if (t >= 1.0f) phase_ = Phase::Releasing;
            return;
        }
        case Phase::Releasing: {
            // The last step has landed: the piece is under the finger over the slot, unless the
            // press missed it.
            const ScreenNode* piece = node_of(c.screen, piece_.get());
            took_ = !piece || glm::distance(piece->center(), to_) <= 0.5f * std::max(piece->rect.size.x, piece->rect.size.y);
            cross_at_release_ = c.screen.first(ScreenRole::Image, "cross") != nullptr;
            c.hand.release();
            ++drops_;
            elapsed_ = 0.0f;
            frames_ = 0;
            phase_ = Phase::Judging;
            return;
        }
        case Phase::Judging:
            judge(c);
            return;
    }
}

void DragPlayer::judge(Context& c) {
    elapsed_ += c.dt;
    // The release is sampled on the next frame and dropped there; the screen shows it from the one after.
    if (++frames_ < 2) return;
    const ScreenNode* slot = node_of(c.screen, slot_.get());
    if (!slot || slot->selected || slot->label != slot_label_) {
        // Placed, or the game moved on (a new panel): either way the next drag starts afresh.
        phase_ = Phase::Looking;
        wait_ = c.random.range(0.15f, 0.4f);
        return;
    }
    // A cross that was already up at the release is an earlier refusal's.
    const bool cross = !cross_at_release_ && c.screen.first(ScreenRole::Image, "cross") != nullptr;
    bool back = false;
    if (!cross && elapsed_ >= settle_seconds)
        if (const ScreenNode* piece = node_of(c.screen, piece_.get())) back = draggable(c.screen, *piece);
    if (!cross && !back && elapsed_ < give_up_seconds) return;
    if (took_) {
        if (engine::GameObject* piece = piece_.get()) memory_of(piece).refused.push_back({slot_, slot_label_});
        ++refused_;
    }
    phase_ = Phase::Looking;
    wait_ = c.random.range(0.4f, 0.9f);  // seeing the cross, thinking again
}

void DragPlayer::stop(Context& c) {
    c.hand.release();
    phase_ = Phase::Looking;
    wait_ = 0.0f;
    until_wrong_ = kUndrawn;  // the next pieces seen belong to another game, or its next panel
}

}  // namespace autopilot
