/*
 * Runs a matching game over two panels of nine slots. awake() deals the first: funtion1() draws
 * nine distinct indices into ABCD, function2() lays their pictures in the slots and function3()
 * stacks the matching pieces in shuffled order. update() then serves one piece at a time whenever
 * the holder has stood empty, and calls panel_complete() when the stack runs out. w8() waits and
 * either clears the slots for the second deal or finishes the game.
 */
#include "game/minigames/sort_match/sort_match_game.h"

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/accessible.h"
#include "engine/ui/rect_transform.h"
#include "game/core/praise.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {

// A copy of `prefab` as the last child of `parent`, its pivot on the parent's and standing as the
// parent stands (on a screen canvas, which turns its content half round about x, that is upright).
engine::GameObject* place_in(engine::World& world, const engine::Prefab& prefab, engine::GameObject& parent) {
    engine::GameObject* o = world.instantiate(prefab, &parent);
    if (auto* rt = o->get_component<engine::RectTransform>()) rt->set_anchored_position(glm::vec2(0.0f));
    return o;
}

}  // namespace

void SortMatchGame::awake() {
    funtion1();
    instruct(world(), "Drag each piece onto the picture that matches it.");
}

bool SortMatchGame::well_built() const {
    const std::string who(design_name());
    bool slots_ok = SLOTE.size() == kSlots;
    for (const auto& s : SLOTE) slots_ok = slots_ok && s;
    if (!engine::expect(slots_ok, who + ": needs nine slots in SLOTE")) return false;
    if (!engine::expect(static_cast<bool>(MainSlote), who + ": has no holder MainSlote")) return false;
    const std::size_t n = static_cast<std::size_t>(draw_bound());
    // At least nine entries are needed, or the draw of nine distinct indices in funtion1() would
    // never end. Both lists must cover n, because one index is used in each.
    return engine::expect(n >= kSlots && pictures().size() >= n && pieces().size() >= n,
                          who + ": its pictures and pieces need at least nine index-aligned entries");
}

void SortMatchGame::funtion1() {
    if (!well_built()) return;
    engine::Random& random = world().random();
    const int n = draw_bound();
    // One repeat throws away all nine numbers and draws again, which keeps every distinct set and
    // order equally likely. With ten entries about 1 try in 276 succeeds.
    for (bool distinct = false; !distinct;) {
        for (int& index : ABCD) index = random.range(0, n);
        distinct = true;
        for (int i = 0; i < kSlots; ++i)
            for (int j = i + 1; j < kSlots; ++j) distinct = distinct && ABCD[i] != ABCD[j];
    }
    // A is the number of the panel being dealt: 1, then 2.
    ++A;
    function2();
    function3();
    // Set last, as update() takes an empty holder for a request to serve only while this is true.
    firstPenal = true;
}

void SortMatchGame::function2() {
    for (int i = 0; i < kSlots; ++i) {
        engine::GameObject* slot = SLOTE[static_cast<std::size_t>(i)].get();
        const engine::Prefab& picture = pictures()[static_cast<std::size_t>(ABCD[i])];
        place_in(world(), picture, *slot);
        // The slot says what its picture shows: the picture template is named in words.
        if (auto* mark = slot->get_component<engine::Accessible>()) {
            mark->label = picture.name;
            mark->selected = false;
        }
    }
}

void SortMatchGame::function3() {
    // A copy, since ShuffleList() empties the list it is given and ABCD must keep its slot order.
    std::vector<int> list(ABCD.begin(), ABCD.end());
    const std::vector<int> order = ShuffleList(list);
    for (int index : order) StackContainer.push(pieces()[static_cast<std::size_t>(index)]);
}

// Moves a random remaining entry to the output until none is left: from {4, 7, 2}, r = 1 takes 7
// and leaves {4, 2}.
std::vector<int> SortMatchGame::ShuffleList(std::vector<int>& inputList) {
    std::vector<int> out;
    out.reserve(inputList.size());
    engine::Random& random = world().random();
    while (!inputList.empty()) {
        const int r = random.range(0, static_cast<int>(inputList.size()));
        out.push_back(inputList[static_cast<std::size_t>(r)]);
        inputList.erase(inputList.begin() + r);
    }
    return out;
}

void SortMatchGame::update() {
    engine::GameObject* holder = MainSlote.get();
    const bool empty = holder && holder->child_count() == 0;
    // A drop is handled before this step in its frame: the holder that held a piece last step and
    // is empty now was emptied in this frame, and the next piece comes in the frame after it.
    const bool emptied_now = empty && held_;
    // Stored before any return, so the next step compares against this one.
    held_ = holder && !empty;
    if (empty && firstPenal && !emptied_now) {
        if (!StackContainer.empty()) {
            serve();
        } else {
            panel_complete();
        }
        return;
    }
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointer_down()) {
        set_tween_playing(false);
        engine::log_info(rules_.paused_log);
    } else if (input.pointer_up()) {
        set_tween_playing(true);
        engine::log_info(rules_.resumed_log);
    }
}

void SortMatchGame::serve() {
    // Copied out first, because pop() destroys the top element.
    const engine::Prefab piece = StackContainer.top();
    StackContainer.pop();
    place_in(world(), piece, *MainSlote.get());
    set_tween_playing(true);
}

void SortMatchGame::panel_complete() {
    engine::log_info(std::to_string(A));
    if (!rules_.win_sound_in_w8) play_won();
    // The holder stays empty during the wait, so without this update() would complete the panel
    // again on the next step.
    firstPenal = false;
    StackContainer = {};
    // A is 1 after the first panel, giving w8(0) and another deal; it is 2 after the second,
    // giving w8(1) and the finish.
    start_sequence(w8(A > 1 ? 1 : 0));
}

engine::Sequence SortMatchGame::w8(int a) {
    if (rules_.win_sound_in_w8) play_won();
    co_await engine::wait_seconds(kNextDealWait);
    if (a == 1) {
        // Only the rest of finish_wait is waited here: the letters' 2.0 s leaves 1.5 s after the
        // first 0.5 s, while the shapes' 0.5 s leaves nothing.
        if (rules_.finish_wait > kNextDealWait) co_await engine::wait_seconds(rules_.finish_wait - kNextDealWait);
        finish();
        // Back to zero, so a later deal counts as a first panel again.
        A = 0;
    } else {
        // Child 0 is by now the matched piece, since accepting it destroyed the picture.
        for (const auto& slot : SLOTE)
            if (engine::GameObject* s = slot.get()) world().destroy(s->child(0));
        funtion1();
    }
}

void SortMatchGame::play_won() {
    if (SoundManager* sound = SoundManager::find(world())) sound->winningSOUND_fun();
}

void SortMatchGame::set_tween_playing(bool playing) {
    engine::GameObject* holder = MainSlote.get();
    engine::Tween* tween = holder ? holder->get_component<engine::Tween>() : nullptr;
    if (!tween) return;
    if (playing) {
        tween->play();
    } else {
        tween->pause();
    }
}

}  // namespace game
