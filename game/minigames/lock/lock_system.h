#pragma once
// The dial stage, on the dial's pointer (below CombinationLockManager): picks the combination when
// enabled, reads the number under the pointer as the marks pass through its trigger volume (one
// click each), and checks what the child confirms. Numbers are taken in order: only the next one
// due is accepted, anything else is ignored without a sound (the voice says "Try again!"). With the third, the
// entries are compared with the combination; a match plays the confetti and, a second of game time
// later, hands over to the safe's handle.
//
// At start the voice reads the code, number by number, from the target texts.
// Each confirmed number is noted as a "number" move by "LockSystem", ok when accepted. An accepted
// number's target turns `completedColor`, gets its tick and pops, and the right-answer cue plays.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/contact_listener.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class SoundManager;

class LockSystem : public engine::Component, public engine::ContactListener {
public:
    using TextRef = engine::Ref<engine::Text>;
    static constexpr int kNumbers = 3;
    static constexpr const char* kWrong = "Wrong!";

    std::vector<std::string> randomCombinations;  // each three numbers separated by single spaces
    TextRef targetCombinationText;
    std::array<TextRef, kNumbers> targetCombinationTexts;
    TextRef playerCombinationText;
    std::array<TextRef, kNumbers> playerCombinationTexts;
    TextRef currentNumber;  // the number under the pointer, "" when none, or kWrong
    int addedNumbers = 0;
    glm::vec4 completedColor{0.10f, 0.55f, 0.20f, 1.0f};
    std::vector<std::string> combinations;  // the chosen combination split at each space
    engine::Ref<SoundManager> sound;
    // The tick beside each target number, shown once it is entered.
    std::array<engine::Ref<engine::GameObject>, kNumbers> completedTicks;

    void on_enable() override;
    void start() override;

    void LockSelectedValue();
    void EvaluateValue();
    void ResetPlayerCombination();
    engine::Sequence SuccessSequence();

    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_collision_enter(const engine::Collision& collision) override;

private:
    void show_accepted(int index, bool accepted);
};

}  // namespace game
