/*
 * Runs a pop lesson from the choice of target to the hand-back. StartGame picks the target, fills
 * the pool and starts the timer that sends hidden objects down random lanes. A press arrives in
 * PopObject, which judges it against the fill on show, sets up a bar animation for update to play,
 * and starts PopSequence to return the object to the pool. The winning tap also starts
 * CompleteSequence, which ends the activity. The animation fields and `won_` are shared between
 * these steps.
 */
#include "game/minigames/color_pop/color_pop_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/tween_calls.h"
#include "engine/audio/audio_source.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/praise.h"
#include "game/core/sound_manager.h"
#include "game/minigames/color_pop/color_object_script.h"
#include "game/minigames/screen_confetti.h"

namespace game {

namespace {

// Null for an index outside the list as well as for an object that is gone, so callers test only
// the pointer.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace

void ColorPopManager::start() {
    StartGame();
    sm = engine::Ref<SoundManager>(world().find_object_of_type<SoundManager>());
}

void ColorPopManager::StartGame() {
    engine::expect(!balloons.empty() && !targets.empty() && fillBar,
                   "ColorPopManager needs templates, targets and a bar");
    engine::expect(!randomStartPositions.empty() && randomStartPositions.size() == respectiveEndPositions.size(),
                   "ColorPopManager needs start and end anchors in equal numbers, paired by index");
    engine::Image* bar = fillBar.get();
    if (bar) bar->set_fill_amount(0.0f);
    show_progress();
    // The upper bound is exclusive, so each index of `targets` can be drawn. The same number is
    // later compared with the objects' `objectNo`, so both must use one order of kinds.
    targetObject = targets.empty() ? 0 : world().random().range(0, static_cast<int>(targets.size()));
    if (engine::GameObject* target = at(targets, targetObject)) {
        target->set_active(true);
        // What to pop, as the corner card's mark names it.
        if (const auto* mark = target->get_component<engine::Accessible>(); mark && !mark->label.empty())
            instruct(world(), "Pop every " + mark->label + ", like the one in the corner!");
    }
    InitilizeBalloonPools();
    // Must follow the pool's creation: the copies were just added as children of this object, and
    // the bar's parent has to come after them to be drawn on top.
    if (bar)
        if (engine::GameObject* holder = bar->game_object().parent()) holder->set_as_last_sibling();
    invoke_repeating([this] { GenerateBalloons(); }, kFirstGeneration, kGenerationEvery);
}

void ColorPopManager::InitilizeBalloonPools() {
    if (balloons.empty()) return;
    // The max keeps a negative pool size from turning into a huge unsigned number; the loop below
    // then makes no copies.
    pooledObjects.reserve(pooledObjects.size() + static_cast<std::size_t>(std::max(amountOfPoolObjects, 0)));
    for (int i = 0; i < amountOfPoolObjects; ++i) {
        // The remainder deals the templates out in turn: with four templates, copies 0, 4 and 8
        // are of the first.
        engine::GameObject* copy =
            world().instantiate(balloons[static_cast<std::size_t>(i) % balloons.size()], &game_object());
        // Hidden is what marks a copy as free for GetPoolObject.
        copy->set_active(false);
        pooledObjects.emplace_back(copy);
    }
}

void ColorPopManager::GenerateBalloons() {
    if (randomStartPositions.empty()) return;
    const int i = world().random().range(0, static_cast<int>(randomStartPositions.size()));
    engine::GameObject* o = GetPoolObject();
    if (!o) return;
    show_on_lane(*o, static_cast<std::size_t>(i));
}

void ColorPopManager::show_on_lane(engine::GameObject& o, std::size_t lane) {
    engine::GameObject* from = at(randomStartPositions, static_cast<int>(lane));
    engine::GameObject* to = at(respectiveEndPositions, static_cast<int>(lane));
    auto* script = o.get_component<ColorObjectScript>();
    if (!from || !to || !script) return;
    // Anchors may hang on the screen's edges: laid out for the screen as it is now.
    for (engine::GameObject* anchor : {from, to})
        if (auto* rt = anchor->get_component<engine::RectTransform>()) rt->sync();
    // Place and target are set while the object is still hidden, so it is in its lane from the
    // first frame it shows. Showing it also draws its speed, in on_enable.
    o.transform().set_local_position(from->transform().local_position());
    script->targetPosition = engine::Ref<engine::GameObject>(to);
    o.set_active(true);
}

engine::GameObject* ColorPopManager::GetPoolObject() {
    for (const auto& ref : pooledObjects)
        if (engine::GameObject* o = ref.get(); o && !o->active_in_hierarchy()) return o;
    return nullptr;
}

void ColorPopManager::PopObject(engine::GameObject* go) {
    auto* script = go ? go->get_component<ColorObjectScript>() : nullptr;
    if (!script) return;
    const engine::Image* bar = fillBar.get();
    // This is the fill on show, perhaps halfway through an animation. A second right tap while the
    // bar passes 0.25 on its way to 0.3 therefore aims at 0.35, not 0.4.
    const float fill = bar ? bar->fill_amount() : 0.0f;
    const bool right = script->objectNo == targetObject;
    record_move("pop", right);
    // After the win the bar only runs on to full: a tap then pops and sounds, and that is all.
    if (won_) {
    } else if (right) {
        // From empty, nine unhurried right taps bring the bar to about 0.9 and the tenth wins. The
        // window leaves room for rounding in the summed tenths.
        if (fill < kFull && fill > kWinAbove) {
            engine::log_info("Balloon Game Complete");
            // Set at once, so that taps during the two seconds before the hand-back cannot start a
            // second CompleteSequence.
            won_ = true;
            animate_bar(1.0f);
            if (ScreenConfetti* c = confetti.get()) c->play();
            play_once(victoryClip);
            start_sequence(CompleteSequence());
        } else if (fill < kFull) {
            animate_bar(fill + kStep);
        }
    } else if (fill > 0.0f) {
        // The target may fall below zero: from 0.04 it is -0.06, and the bar stops at empty.
        animate_bar(fill - kStep);
    }
    start_sequence(PopSequence(engine::Ref<engine::GameObject>(go)));
    play_once(balloonPopClip);
}

void ColorPopManager::animate_bar(float to) {
    const engine::Image* bar = fillBar.get();
    minFill = bar ? bar->fill_amount() : 0.0f;
    maxFill = to;
    // Only a new animation starts over: a tap that leaves the bar alone must not rewind one running.
    t = 0.0f;
    // Exactly one flag is set. A target equal to the present fill counts as reducing and ends at
    // the next update.
    addingProgressFill = to > minFill;
    reducingProgressFill = !addingProgressFill;
}

void ColorPopManager::update() {
    if (!addingProgressFill && !reducingProgressFill) return;
    engine::Image* bar = fillBar.get();
    if (!bar) return;
    const float k = std::clamp(t, 0.0f, 1.0f);
    // Linear between the two ends: from 0.2 to 0.3, k = 0.5 shows 0.25. `t` grows after the
    // drawing, so the first update still shows minFill, and the clamp makes the last one land on
    // maxFill.
    bar->set_fill_amount(minFill + k * (maxFill - minFill));
    t += kBarSpeed * world().time().delta;
    // The image holds its fill within 0 and 1, so a target past either end is never reached: the
    // animation also ends once it has run its course.
    if (addingProgressFill) {
        if (bar->fill_amount() >= maxFill || k >= 1.0f) addingProgressFill = false;
    } else if (bar->fill_amount() <= maxFill || k >= 1.0f) {
        reducingProgressFill = false;
    }
    show_progress();
}

void ColorPopManager::show_progress() {
    engine::Accessible* mark = progressMark.get();
    const engine::Image* bar = fillBar.get();
    if (!mark || !bar) return;
    const int percent = static_cast<int>(std::lround(bar->fill_amount() * 100.0f));
    // The label is rebuilt only when the whole percent changes; the initial -1 lets the first call
    // write "0% full".
    if (percent == shown_percent_) return;
    shown_percent_ = percent;
    mark->label = std::to_string(percent) + "% full";
}

// Takes a handle, not a pointer, because the object may be destroyed during the wait; it is looked
// up again afterwards.
engine::Sequence ColorPopManager::PopSequence(engine::Ref<engine::GameObject> go) {
    engine::GameObject* o = go.get();
    if (!o) co_return;
    const engine::Ref<ColorObjectScript> script(o->get_component<ColorObjectScript>());
    const engine::Ref<engine::Image> image(o->get_component<engine::Image>());
    engine::SpriteRef remembered;
    if (replaceSprite) {
        const int kind = script ? script->objectNo : -1;
        if (engine::Image* i = image.get(); i && kind >= 0 && static_cast<std::size_t>(kind) < poppedBalloons.size()) {
            remembered = i->sprite;
            i->sprite = poppedBalloons[static_cast<std::size_t>(kind)];
        }
    } else {
        engine::tween_scale(*o, glm::vec3(1.5f), 0.5f);
        engine::tween_opacity(*o, 0.0f, 0.5f);
    }
    // Disabling the script holds the object still and deaf to presses while the effect plays. It
    // must be enabled again before reuse, or the object would not drift on its next showing.
    if (ColorObjectScript* s = script.get()) s->set_enabled(false);
    co_await engine::wait_seconds(kPoppedSeconds);
    o = go.get();
    if (!o) co_return;
    if (ColorObjectScript* s = script.get()) s->set_enabled(true);
    if (engine::Image* i = image.get()) {
        if (replaceSprite) {
            // Empty when no burst picture was put on, in which case the sprite was never changed.
            if (remembered) i->sprite = remembered;
        } else {
            // Undoes the growth and the fade, which would otherwise return with the object. The
            // tweens last 0.5 s of the 1 s wait, so they are over by now.
            o->transform().set_local_scale(glm::vec3(0.96f));
            i->colour = glm::vec4(1.0f);
        }
    }
    // Hiding comes last, since from here on GetPoolObject may hand the object out again.
    o->set_active(false);
}

engine::Sequence ColorPopManager::CompleteSequence() {
    co_await engine::wait_seconds(kCompleteWait);
    finish();
}

// Plays through the audio source on the SoundManager's object; without a manager, a clip or a
// source there is no sound.
void ColorPopManager::play_once(const engine::ClipPtr& clip) {
    const SoundManager* s = sm.get();
    if (!s || !clip) return;
    if (auto* source = s->game_object().get_component<engine::AudioSource>()) source->play_one_shot(clip);
}

}  // namespace game
