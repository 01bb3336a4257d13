#pragma once
// Plays the drag games: takes a piece a finger can drag, decides from what it shows which slot it
// belongs to, and drags it there as a finger does: press on the piece, a frame or two of stillness,
// a slightly bowed path over a fraction of a second, release over the slot's centre. Then it waits
// for the verdict before the next drag. Now and then (`wrong_first_chance`, once per piece) it
// drops on a wrong slot first, and one of the first `first_wrong_within` pieces of every board it
// is shown (drawn when the board shows) surely does, so each game plays its refusal path too.
//
// What it knows is what a child of the age knows: the same word, letter or number ignoring case
// ("A" fits "a", "cat" fits the slot whose trace reads "cat"), a capital letter fits the animal
// whose name starts with it, a tool fits the grown-up who works with it. A piece it cannot place
// from that is tried on every open slot in turn, nearest first, skipping the slots that refused it.
//
// On the screen: Pieces (tag "piece", label what they show) that take a drag at their centre, and
// Slots (tag "slot", label what their picture shows, `selected` while they hold their piece). A
// refusal may show an Image tagged "cross"; a drop counts as refused when the cross shows, or when
// the slot stays empty and the piece can be dragged again.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class ScreenTree;
struct ScreenNode;
}  // namespace engine

namespace autopilot {

// How sure a child is that a piece showing `piece` belongs on a slot showing `slot`: 0 not at all,
// 1 by what it knows (a capital to its animal, a tool to its profession), 2 the same thing written.
int fit(std::string_view piece, std::string_view slot);

class DragPlayer : public Player {
public:
    float wrong_first_chance = 0.1f;
    int first_wrong_within = 3;  // 0: no sure wrong drop
    float min_drag_seconds = 0.3f, max_drag_seconds = 0.6f;
    // After a release: the verdict is looked for from the second frame; a piece that can be dragged
    // again by `settle_seconds` with its slot still empty was refused; by `give_up_seconds` the
    // slot's staying empty counts as a refusal whatever else shows.
    float settle_seconds = 0.3f;
    float give_up_seconds = 1.5f;

    const char* name() const override { return "drag"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

    long long drops() const { return drops_; }
    long long refused() const { return refused_; }

private:
    enum class Phase { Looking, Pressed, Moving, Releasing, Judging };
    struct SlotSeen {
        engine::Ref<engine::GameObject> slot;
        std::string label;  // a slot dealt a new picture is a new slot to try
    };
    struct PieceMemory {
        engine::Ref<engine::GameObject> piece;
        bool rolled = false;  // whether this piece's wrong-first chance was drawn
        std::vector<SlotSeen> refused;
    };

    PieceMemory& memory_of(engine::GameObject* piece);
    bool refused_before(const PieceMemory& m, const engine::ScreenNode& slot) const;
    // Picks a piece and its slot and presses on the piece; false when there is nothing to drag.
    bool begin_drag(Context& c);
    void judge(Context& c);
    glm::vec2 path_point(float t) const;

    static constexpr int kUndrawn = -2, kDone = -1;

    Phase phase_ = Phase::Looking;
    int until_wrong_ = kUndrawn;  // pieces of this game before the one surely dropped wrong first
    float wait_ = 0.0f;  // seconds before looking for the next drag
    std::vector<PieceMemory> memory_;
    // The drag under way.
    engine::Ref<engine::GameObject> piece_, slot_;
    std::string slot_label_;
    glm::vec2 from_{0.0f}, to_{0.0f};
    float bow_ = 0.0f;       // sideways bulge of the path, in pixels
    float duration_ = 0.0f;  // seconds of moving
    float elapsed_ = 0.0f;   // seconds into the move, then into the verdict
    int frames_ = 0;         // Pressed: frames still to rest; Judging: frames into the verdict
    bool took_ = false;      // the piece followed the finger to the slot
    bool cross_at_release_ = false;  // a cross still up from an earlier refusal
    long long drops_ = 0;
    long long refused_ = 0;
};

}  // namespace autopilot
