/*
 * Turns the player's arrival at a destination into the next step of the day, choosing the reaction
 * by the trigger object's own tag. Classrooms, the canteen and the library go on to the
 * controller's CLs_1st, the two timed stays run W8 and then call complete, and the bus hands back
 * immediately. The green area takes a separate path through the FreezeTagGround steps, set up on
 * enable and put back on disable. Enabling must come before the player's entry, because it finds
 * the controller that the other branches use.
 */
#include "game/school/pos_collider.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "game/activity/school_day.h"
#include "game/core/transcript.h"
#include "game/school/main_game_maganer.h"

namespace game {
namespace {

// The show in the auditorium and the time outside last as long as the stay clock's
// "Clock_20Animation" clip.
constexpr double kStaySeconds = 20.0;

void arrived(engine::World& world, int task) { record(world, "arrive", {{"task", static_cast<long long>(task)}}); }

}  // namespace

bool POS_collider::green_area() const { return game_object().compare_tag("GameObject_3"); }

// The green area returns before the lookup, so its MAinScript is not set here; its branch in
// on_trigger_enter does not need it.
void POS_collider::on_enable() {
    if (green_area()) {
        set_up_freeze_tag(world(), transform().position());
        return;
    }
    engine::GameObject* o = world().find("MainGameMaganer");
    MAinScript = o ? o->get_component<MainGameMaganer>() : nullptr;
}

// An object being destroyed is skipped; only a plain disable puts the area back.
void POS_collider::on_disable() {
    if (green_area() && !game_object().destroyed()) put_green_area_back();
}

// The guidance arrow is taken to be the body's last child, so a child appended after it would be
// hidden instead.
void POS_collider::start_freeze_tag(engine::Collider& other) {
    engine::GameObject& body = other.game_object();
    if (body.child_count() > 0) body.child(body.child_count() - 1)->set_active(false);
    disable_trigger();
    if (game_object().child_count() > 0) game_object().child(0)->set_active(false);
    let_playmates_run();
}

void POS_collider::disable_trigger() {
    if (auto* box = game_object().get_component<engine::BoxCollider>()) box->set_enabled(false);
}

// The recorded task id need not match the tag: "Door" is task 7, "LibraryTV" 9 and "BusPosition"
// 10.
void POS_collider::on_trigger_enter(engine::Collider& other) {
    if (other.tag() != "Player") return;
    const std::string& tag = game_object().tag();
    MainGameMaganer* main = MAinScript.get();
    auto classroom = [&](int task) {
        arrived(world(), task);
        if (main)
            main->CLs_1st(task);
        else
            engine::log_error("POS_collider " + tag + ": no MainGameMaganer to hand the classroom to");
    };
    if (tag == "GameObject_0") {
        classroom(0);
    } else if (tag == "GameObject_1") {
        classroom(1);
    } else if (tag == "GameObject_2") {
        disable_trigger();
        classroom(2);
    } else if (tag == "GameObject_3") {
        arrived(world(), 3);
        start_freeze_tag(other);
    } else if (tag == "GameObject_6") {
        arrived(world(), 6);
        disable_trigger();
        if (engine::GameObject* c = game_object().child_count() > 0 ? game_object().child(0) : nullptr)
            c->set_active(false);
        if (engine::GameObject* c = game_object().child_count() > 1 ? game_object().child(1) : nullptr)
            c->set_active(true);
        start_sequence(W8(other.game_object().ref(), 1));
    } else if (tag == "Door") {
        arrived(world(), 7);
        engine::GameObject& body = other.game_object();
        // Stays empty when the body has no children; W8 then hides and restores nothing but still
        // runs its full time.
        engine::Ref<engine::GameObject> last;
        if (body.child_count() > 0) last = body.child(body.child_count() - 1);
        start_sequence(W8(last, 0));
        disable_trigger();
    } else if (tag == "LibraryTV") {
        classroom(9);
    } else if (tag == "BusPosition") {
        arrived(world(), 10);
        world().service<HandBack>().hand_back("POS_collider");
    }
}

// The handles are checked again after the wait, since their objects may have gone during those 20
// seconds.
engine::Sequence POS_collider::W8(engine::Ref<engine::GameObject> mygameobject, int a) {
    if (engine::GameObject* clock = CLOCK.get()) {
        clock->set_active(true);
        if (auto* animation = clock->get_component<engine::Animation>()) animation->play("Clock_20Animation");
    }
    auto hide_clock = [this] {
        if (engine::GameObject* clock = CLOCK.get()) clock->set_active(false);
    };
    if (a == 1) {
        if (mygameobject) mygameobject->set_active(false);
        if (MainGameMaganer* m = MAinScript.get()) m->TO_2D();
        co_await engine::wait_seconds(kStaySeconds);
        if (MainGameMaganer* m = MAinScript.get()) m->complete("POS_collider");
        // Hiding our own object ends this sequence once the step returns; the clock goes with it.
        game_object().set_active(false);
        hide_clock();
    } else if (a == 0) {
        if (mygameobject) mygameobject->set_active(false);
        co_await engine::wait_seconds(kStaySeconds);
        if (MainGameMaganer* m = MAinScript.get()) m->complete("POS_collider");
        // The outdoor stay gives the arrow back, whereas the auditorium branch leaves the
        // character hidden.
        if (mygameobject) mygameobject->set_active(true);
        hide_clock();
    } else {
        // Any other value ends at once, without a wait or a call to complete.
        hide_clock();
    }
}

}  // namespace game
