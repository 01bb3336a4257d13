/*
 * A state machine that picks which clip plays on the object. States pair a name with a clip, and
 * transitions between them wait for bool and trigger parameters, for a point in the clip, or for
 * both. Each frame the transitions are tested first: the one that fires uses up its triggers and
 * starts its target state, otherwise the current clip advances. Disabling forgets the current
 * state but keeps the parameters.
 */
#include "engine/anim/animator.h"

#include "engine/core/expect.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

std::string Animator::label() const { return "Animator on '" + game_object().name() + "'"; }

Animator::Parameter* Animator::parameter(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::parameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::add_bool(std::string name, bool initial) {
    // Bools and triggers share one set of names, so adding a name again replaces the parameter's
    // kind and value instead of leaving two.
    if (Parameter* p = parameter(name)) {
        *p = {std::move(name), false, initial};
        return;
    }
    parameters_.push_back({std::move(name), false, initial});
}

void Animator::add_trigger(std::string name) {
    if (Parameter* p = parameter(name)) {
        *p = {std::move(name), true, false};
        return;
    }
    parameters_.push_back({std::move(name), true, false});
}

bool Animator::has_parameter(std::string_view name) const { return parameter(name) != nullptr; }

bool Animator::set_bool(std::string_view name, bool value) {
    Parameter* p = parameter(name);
    if (!p || p->trigger) {
        programmer_error(label() + ": no bool parameter '" + std::string(name) + "'");
        return false;
    }
    p->value = value;
    return true;
}

bool Animator::get_bool(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p && !p->trigger && p->value;
}

bool Animator::set_trigger(std::string_view name) {
    Parameter* p = parameter(name);
    if (!p || !p->trigger) {
        programmer_error(label() + ": no trigger parameter '" + std::string(name) + "'");
        return false;
    }
    p->value = true;
    return true;
}

void Animator::reset_trigger(std::string_view name) {
    if (Parameter* p = parameter(name); p && p->trigger) p->value = false;
}

void Animator::add_state(std::string name, AnimationClip clip) {
    // The first state added becomes the default; this copy must be taken before name is moved from
    // below.
    if (default_state_.empty()) default_state_ = name;
    auto shared = std::make_shared<const AnimationClip>(std::move(clip));
    for (auto& s : states_)
        if (s.name == name) {
            s.clip = std::move(shared);
            return;
        }
    states_.push_back({std::move(name), std::move(shared)});
}

const Animator::State* Animator::state(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// State names are not checked here, so states may be added afterwards; an unknown target is only
// logged when the transition fires.
void Animator::add_transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              float exit_time) {
    transitions_.push_back({std::move(from), std::move(to), std::move(conditions), exit_time});
}

void Animator::add_any_state_transition(std::string to, std::vector<AnimatorCondition> conditions) {
    add_transition("", std::move(to), std::move(conditions));
}

bool Animator::holds(const Transition& t) const {
    if (t.conditions.empty() && t.exit_time < 0.0f) return false;  // would fire every frame
    // A negative exit_time means no waiting; with 0.75 the transition is held back until
    // normalized time reaches 0.75, even if its conditions are met.
    if (t.exit_time >= 0.0f && playback_.normalized_time() < t.exit_time) return false;
    for (const auto& c : t.conditions) {
        const Parameter* p = parameter(c.parameter);
        if (!p) return false;
        // A trigger only has to be set, whatever c.value says; a bool must equal c.value, so a
        // condition on false holds while the bool is false.
        if (p->trigger ? !p->value : p->value != c.value) return false;
    }
    return true;
}

void Animator::enter(const State& s) {
    current_ = s.name;
    mark_started();
    playback_.start(s.clip, game_object(), label());
}

bool Animator::play(std::string_view name) {
    const State* s = state(name);
    if (!s) {
        programmer_error(label() + ": no state '" + std::string(name) + "'");
        return false;
    }
    enter(*s);
    return true;
}

bool Animator::animation_enabled() {
    const State* s = state(default_state_);
    if (!s) return false;
    // A state already entered through play() is kept rather than replaced by the default.
    if (current_.empty()) enter(*s);
    return true;
}

void Animator::animation_disabled() {
    // Enabling again starts over in the default state; parameters keep their values.
    current_.clear();
    playback_.stop();
}

void Animator::animate(float dt) {
    // Any-state transitions are checked first, then the current state's, in the order added.
    const Transition* fired = nullptr;
    for (int pass = 0; pass < 2 && !fired; ++pass)
        for (const auto& t : transitions_) {
            const bool any = t.from.empty();
            // An any-state transition into the current state is skipped, or a bool that stays true
            // would restart that state each frame. A state's own transition back to itself is
            // allowed.
            if (pass == 0 ? (!any || t.to == current_) : (any || t.from != current_)) continue;
            if (holds(t)) {
                fired = &t;
                break;
            }
        }
    if (fired) {
        // Only the fired transition's triggers are cleared; a trigger set for another one stays
        // set until that fires or it is reset.
        for (const auto& c : fired->conditions)
            if (Parameter* p = parameter(c.parameter); p && p->trigger) p->value = false;
        if (const State* s = state(fired->to)) {
            enter(*s);
            return;
        }
        log_error(label() + ": transition to unknown state '" + fired->to + "'");
    }
    // A state entered by play() earlier in this frame keeps its start time until the next frame.
    if (!started_this_frame()) playback_.advance(dt);
}

}  // namespace engine
