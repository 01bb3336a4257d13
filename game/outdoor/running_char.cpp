#include "game/outdoor/running_char.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/rounding.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "game/activity/school_day.h"
#include "game/outdoor/freeze_tag_ground.h"

namespace game {
namespace {

// The freeze-tag overlay: child 2 of the HUD canvas "Canvas".
engine::Button* overlay(engine::World& world) {
    engine::GameObject* canvas = world.find("Canvas");
    // Child 2 exists only from three children up; a null result makes update() skip the button.
    if (!canvas || canvas->child_count() < 3) return nullptr;
    return canvas->child(2)->get_component<engine::Button>();
}

// The walk starts at the object itself, so root counts as inside. A null root matches nothing, so
// an empty ice or ARROW excludes no renderer.
bool inside(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Playing a clip starts it over: a clip that is already on keeps going.
void keep_playing(engine::GameObject& o, const char* clip) {
    if (auto* animation = o.get_component<engine::Animation>())
        if (!animation->is_playing(clip)) animation->play(clip);
}

const glm::vec4 kIce{0.62f, 0.86f, 1.0f, 1.0f};

}  // namespace

void runningCHAR::awake() { Agent = game_object().get_component<engine::NavMeshAgent>(); }

void runningCHAR::start() {
    Agent = game_object().get_component<engine::NavMeshAgent>();
    if (SchoolDay* m = SchoolDay::find(world())) player = m->Player;
}

void runningCHAR::on_enable() { thaw(); }

// Disabled while the object stays on: frozen by a press. A deactivated object is not frozen.
void runningCHAR::on_disable() {
    if (game_object().active_in_hierarchy()) show_frozen(true);
}

void runningCHAR::thaw() {
    if (engine::NavMeshAgent* agent = game_object().get_component<engine::NavMeshAgent>()) agent->set_enabled(true);
    // An enable without a freeze before it changes no colours, so colours_ is first filled on
    // freezing, before any tint is applied.
    if (frozen_) show_frozen(false);
}

void runningCHAR::show_frozen(bool frozen) {
    frozen_ = frozen;
    if (colours_.empty())
        for (auto* r : game_object().get_components_in_children<engine::MeshRenderer>(true))
            if (!inside(&r->game_object(), ice.get()) && !inside(&r->game_object(), ARROW.get()))
                colours_.emplace_back(engine::Ref<engine::MeshRenderer>(r), r->colour);
    for (auto& [renderer, colour] : colours_)
        if (engine::MeshRenderer* r = renderer.get())
            r->colour = frozen ? glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(kIce), 0.65f), colour.a) : colour;
    if (engine::GameObject* i = ice.get()) i->set_active(frozen);
    if (auto* seen = game_object().get_component<engine::Accessible>()) {
        seen->selected = frozen;
        seen->label = frozen ? "frozen" : "";
    }
}

void runningCHAR::Func() {
    engine::GameObject* spots = runningpos.get();
    if (!spots || !spots->parent()) return;
    auto* green = spots->parent()->get_component<FreezeTagGround>();
    if (!green) return;
    const int i = green->ABCD();
    if (i < 0 || i >= spots->child_count()) return;
    POS = spots->child(i);
    AA = true;
}

void runningCHAR::update() {
    if (engine::GameObject* marker = ARROW.get()) marker->transform().rotate({0.0f, 1.0f, 0.0f}, engine::Space::World);
    engine::GameObject* child = player.get();
    const HandBack* back = world().find_service<HandBack>();
    SchoolDay* m = back ? back->day() : nullptr;
    if (!child || !m) return;
    engine::GameObject& self = game_object();
    engine::NavMeshAgent* agent = Agent.get();
    dist = glm::distance(child->transform().position(), self.transform().position());

    if (dist < kFleeReach) {
        if (!AA) Func();
        if (agent && POS) agent->set_destination(POS->transform().position());
        keep_playing(self, kRunning);
    }
    // The target is the nearest running playmate within kFreezeReach, whichever of them steps last:
    // every step works it out over all of them, so the order of their steps cannot hide a near one
    // behind a far one, nor leave the overlay on for one that has run out of reach.
    engine::GameObject* target = nearest_in_reach(*child);
    if (engine::Button* button = overlay(world())) button->interactable = target != nullptr;
    if (target && m->AAA.get() != target) engine::log_info(target->name());  // once as it becomes the target
    m->AAA = target ? engine::Ref<engine::GameObject>(target) : engine::Ref<engine::GameObject>();
    const std::string name = target ? target->get_component<runningCHAR>()->characterName : "";
    m->jasper6 = name == "jasper6";
    m->pearl3 = name == "pearl3";
    m->jasper8 = name == "jasper8";

    // Arrived: the path is computed and the rest of it is within the stopping distance, and the
    // agent has no path left or stands still.
    if (agent && !agent->path_pending() &&
        engine::round_half_even(agent->remaining_distance()) <= engine::round_half_even(agent->stopping_distance) &&
        (!agent->has_path() || agent->velocity() == glm::vec3(0.0f))) {
        glm::vec3 at = child->transform().position();
        at.y = self.transform().position().y;
        if (glm::distance(at, self.transform().position()) > 1e-3f) self.transform().look_at(at);
        keep_playing(self, kIdle);
        AA = false;
    }
}

engine::GameObject* runningCHAR::nearest_in_reach(const engine::GameObject& child) const {
    std::vector<const runningCHAR*> playmates;
    if (engine::GameObject* spots = runningpos.get(); spots && spots->parent())
        if (auto* green = spots->parent()->get_component<FreezeTagGround>())
            for (const auto& c : green->CHAR)
                if (engine::GameObject* o = c.get())
                    if (auto* r = o->get_component<runningCHAR>(); r && (r == this || r->is_active_and_enabled()))
                        playmates.push_back(r);
    if (std::find(playmates.begin(), playmates.end(), this) == playmates.end()) playmates.push_back(this);
    const glm::vec3 at = child.transform().position();
    engine::GameObject* best = nullptr;
    float best_distance = kFreezeReach;
    for (const runningCHAR* r : playmates) {
        const float d = glm::distance(at, r->game_object().transform().position());
        // Ties go to the first in the green's list, so the choice never depends on the stepping order.
        if (d < best_distance || (d == best_distance && !best)) {
            best = &r->game_object();
            best_distance = d;
        }
    }
    return best;
}

void runningCHAR::FREZZBTN() {
    engine::GameObject* target = AAA.get();
    if (!target) return;
    // Disabling comes first: with update() off, keep_playing() cannot restart the clip stopped
    // next.
    if (auto* running = target->get_component<runningCHAR>()) running->set_enabled(false);
    if (auto* animation = target->get_component<engine::Animation>()) animation->stop();
}

}  // namespace game
