#pragma once
// A small state machine over clips: named states each play a clip on the object; transitions from
// one state (or from any state) fire when every condition on the boolean and trigger parameters
// holds, or, with an exit time, once the state's clip has played that fraction. At most one
// transition fires per frame, checked in the Animation phase before the clip advances; switching is
// instant (no blending). A fired trigger is consumed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_playback.h"

namespace engine {

struct AnimatorCondition {
    std::string parameter;
    bool value = true;  // ignored for triggers: a trigger condition holds while it is set
};

class Animator : public AnimatedComponent {
public:
    void add_bool(std::string name, bool initial = false);
    void add_trigger(std::string name);
    bool has_parameter(std::string_view name) const;
    // An unknown name or one of the other kind is a programmer error (engine::expect): release
    // builds get false and nothing changes. has_parameter() asks whether it is there.
    bool set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    bool set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);

    // The first state added is the default state, entered whenever the component is enabled.
    void add_state(std::string name, AnimationClip clip);
    void set_default_state(std::string name) { default_state_ = std::move(name); }
    // `from` empty means any state (never to the state already current). exit_time < 0: none.
    void add_transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                        float exit_time = -1.0f);
    void add_any_state_transition(std::string to, std::vector<AnimatorCondition> conditions);

    const std::string& current_state() const { return current_; }
    bool is_in_state(std::string_view name) const { return current_ == name; }
    // Time in the current state's clip, in passes of the clip (1 = once through).
    float state_normalized_time() const { return playback_.normalized_time(); }
    // Jumps to a state at once; no such state is a programmer error (release builds get false).
    bool play(std::string_view state);

    void animate(float dt) override;

protected:
    bool animation_enabled() override;
    void animation_disabled() override;

private:
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool value = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::vector<AnimatorCondition> conditions;
        float exit_time = -1.0f;
    };
    Parameter* parameter(std::string_view name);
    const Parameter* parameter(std::string_view name) const;
    const State* state(std::string_view name) const;
    bool holds(const Transition& t) const;
    void enter(const State& s);
    std::string label() const;

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string default_state_;
    std::string current_;
    ClipPlayback playback_;
};

}  // namespace engine
