#pragma once
// The classroom board panels of lessons 0 (addition), 1 (subtraction) and 2 (multiplication).
// Each root fills its parent (the classroom panel POSPANEL); the quiz component sits on the root's
// one child "Board", so destroying the quiz object's parent removes the whole panel.
//   Board/Question: text1, the sign, text2, "=", TotalSlot/Total
//   Board/Fruits/Fruit0..9: First and Second groups of nine pictures, hidden (addition, subtraction)
//   Board/Verdict: TorF (multiplication)
//   Board/Answers/Answer0..3: Image + Button (calls buttonCOntrol(i)) + Animator, child Label
// For the screen tree the operands are marked "operand", the sign between them "sign", Total
// "result", TorF "verdict" (texts) and each answer button "answer".
#include "engine/core/prefab.h"

namespace game {

engine::Prefab make_addition_panel();
engine::Prefab make_subtraction_panel();
engine::Prefab make_multiplication_panel();

}  // namespace game
