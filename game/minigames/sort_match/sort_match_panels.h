#pragma once
// The classroom panels of the sort-and-match lessons: 4 and 9 (letters, one panel in two modes),
// 5 (numbers), 6 (professions) and 7 (shapes). Each root fills its parent (the classroom panel
// POSPANEL) with a frame; the game component sits on its one child "Board", and the panel goes when
// the game hands back.
//   Board/Tray/MainSlote: the holder (a Tween breathing its scale); the piece served sits in it
//   Board/Slots/Cell0..8/Slot: the nine slots (slots2, an Image face and no child of their own)
// Pieces are at least 128 canvas units across, slots 164. For the screen tree every piece is marked
// Piece "piece" and every slot Slot "slot", labelled with what they show in words; a slot is
// `selected` while it holds its piece.
#include "engine/core/prefab.h"

namespace game {

engine::Prefab make_letters_panel();
engine::Prefab make_numbers_panel();
engine::Prefab make_professions_panel();
engine::Prefab make_shapes_panel();

}  // namespace game
