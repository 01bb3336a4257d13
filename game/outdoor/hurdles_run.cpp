/*
 * Runs the hurdle race from line-up to finish. The first frame stands the runners in their lanes;
 * after that the race moves on only through the two sequences, which outside callers start.
 * DONE(1) releases the runners and DONE(0) counts checkpoints, sharing `aa` and `runners_off_`
 * with place(), which reads the standings from the lane movers' animations. W8 handles the clock
 * independently of both.
 */
#include "game/outdoor/hurdles_run.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/expect.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/ui/text.h"
#include "game/activity/school_day.h"
#include "game/core/praise.h"
#include "game/core/voice.h"
#include "game/props/collider_script.h"

namespace game {
namespace {

using engine::GameObject;

// A null object, or one without an Animation, is ignored, so callers can pass a failed lookup
// straight in. A null clip plays the default one.
void play(GameObject* object, const char* clip) {
    if (auto* animation = object ? object->get_component<engine::Animation>() : nullptr) {
        if (clip)
            animation->play(clip);
        else
            animation->play();
    }
}

// Returns null after reporting an error when the group is empty or too short, so one missing child
// costs that runner its placement or clip, not the whole race.
GameObject* child_of(const engine::Ref<GameObject>& group, std::size_t i) {
    GameObject* g = group.get();
    if (!g || static_cast<int>(i) >= g->child_count()) {
        engine::programmer_error("hurdlesRUN: POSES has no child " + std::to_string(i) + " for runner " +
                                 std::to_string(i));
        return nullptr;
    }
    return g->child(static_cast<int>(i));
}

}  // namespace

void hurdlesRUN::start() {
    for (std::size_t i = 0; i < CHAR_MY.size(); ++i) {
        GameObject* runner = CHAR_MY[i].get();
        if (!engine::expect(runner != nullptr, "hurdlesRUN: a runner of CHAR_MY is missing")) continue;
        if (auto* walker = runner->get_component<ColliderScript>()) walker->set_enabled(false);
        if (auto* body = runner->get_component<engine::CapsuleCollider>()) body->set_enabled(false);
        GameObject* mark = child_of(POSES[0], i);
        GameObject* end = child_of(POSES[1], i);
        if (mark) runner->transform().set_position(mark->transform().position());
        if (end) {
            // The target is levelled to the runner's own height so that look_at turns it without
            // tilting it.
            glm::vec3 to = end->transform().position();
            to.y = runner->transform().position().y;
            runner->transform().look_at(to);
        }
        play(runner, "Idle");
    }
    // A `player` set beforehand is kept; if the day's character has no children it stays empty,
    // and DONE then skips it.
    if (!player)
        if (SchoolDay* m = SchoolDay::find(world()))
            if (GameObject* character = m->Player.get(); character && character->child_count() > 0)
                player = character->child(character->child_count() - 1);
}

engine::Sequence hurdlesRUN::W8() {
    // The sequence holds its own copy of the reference, so hiding the clock after the wait does
    // not read the race's member again.
    const ObjectRef clock = CLOCK;
    if (GameObject* c = clock.get()) {
        c->set_active(true);
        play(c, "Clock_30Animation");
    }
    co_await engine::wait_seconds(kClockSeconds);
    if (GameObject* c = clock.get()) c->set_active(false);
}

engine::Sequence hurdlesRUN::DONE(int a) {
    if (a == 1) {
        instruct(world(), "Run through all the gates!");
        co_await engine::wait_seconds(kRunnersWait);
        // Set only as the lanes start: before that every mover stands still, and place() would
        // count all of them as finished.
        runners_off_ = true;
        for (std::size_t i = 0; i < CHAR_MY.size(); ++i) {
            play(child_of(POSES[0], i), nullptr);
            play(CHAR_MY[i].get(), "Running");
        }
    } else if (a == 0) {
        // Equality lets the ending run once: from 1, the fourth call makes 5 and passes, while a
        // fifth makes 6 and returns.
        if (++aa != kEndCount) co_return;
        // Worked out before the wait, so runners arriving during those four seconds don't change
        // the result.
        const std::string words = place_words(place());
        if (GameObject* sign = placeSign.get()) {
            if (auto* text = sign->get_component_in_children<engine::Text>(true)) text->text = words;
            sign->set_active(true);
        }
        say(world(), place_spoken(place()));
        co_await engine::wait_seconds(kEndWait);
        if (GameObject* sign = placeSign.get()) sign->set_active(false);
        if (GameObject* p = player.get()) p->set_active(true);
        if (GameObject* c = CLOCK.get()) c->set_active(false);
        finish();  // reports the errand and hides the race root
    }
}

// A stopped lane counts as finished: with two of four movers stopped the child is 1 + 2 = 3rd. A
// missing mover or Animation is not counted as ahead.
int hurdlesRUN::place() const {
    int ahead = 0;
    if (runners_off_)
        for (std::size_t i = 0; i < CHAR_MY.size(); ++i) {
            const GameObject* mover = POSES[0] && i < static_cast<std::size_t>(POSES[0]->child_count())
                                          ? POSES[0]->child(static_cast<int>(i))
                                          : nullptr;
            const auto* lane = mover ? mover->get_component<engine::Animation>() : nullptr;
            if (lane && !lane->is_playing()) ++ahead;
        }
    return 1 + ahead;
}

std::string hurdlesRUN::place_words(int place) {
    // The last two digits catch the teens first: 12 and 112 give "th", while 22 falls through to
    // "nd".
    const int tens = place % 100;
    const char* ending = "th";
    if (tens < 11 || tens > 13) {
        if (place % 10 == 1) ending = "st";
        else if (place % 10 == 2) ending = "nd";
        else if (place % 10 == 3) ending = "rd";
    }
    return std::to_string(place) + ending + "!";
}

std::string hurdlesRUN::place_spoken(int place) {
    static constexpr const char* kOrdinals[] = {"first", "second", "third", "fourth", "fifth",
                                                "sixth", "seventh", "eighth", "ninth", "tenth"};
    // Keeps the table index in range: place 2 reads entry 1, "second", and anything outside 1 to
    // 10 gets words without a number.
    if (place < 1 || place > 10) return "You finished the race! Well run!";
    if (place == 1) return "You came first! Hooray!";
    return std::string("You came ") + kOrdinals[place - 1] + "! Well run!";
}

}  // namespace game
