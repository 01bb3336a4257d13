/*
 * Gives the physics tests a listener that writes each callback down as a short text, and helpers
 * that build named objects and box colliders. A test adds a Recorder to an object, makes things
 * happen, then compares joined() with one expected string, which checks the kind, the partner and
 * the order of events together.
 */
#pragma once
// Shared pieces of the physics tests: a listener that writes down what it hears, and builders.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_world.h"

namespace physics_test {

// Puts a bar only between events, so no events give an empty string and two give something like
// "hit wall|unhit wall".
inline std::string joined(const std::vector<std::string>& events) {
    std::string s;
    for (const auto& e : events) s += (s.empty() ? "" : "|") + e;
    return s;
}

// The log is shared so a test can still read it after the recorder's object is destroyed.
struct Recorder : engine::Component, engine::ContactListener {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // Filled by solid enters only, for tests that need more than the name; unlike the log it goes
    // away with the recorder.
    std::vector<engine::Collision> collisions;

    void on_trigger_enter(engine::Collider& o) override { add("enter", o.game_object()); }
    void on_trigger_exit(engine::Collider& o) override { add("exit", o.game_object()); }
    void on_collision_enter(const engine::Collision& c) override {
        add("hit", c.game_object());
        collisions.push_back(c);
    }
    void on_collision_exit(const engine::Collision& c) override { add("unhit", c.game_object()); }
    void on_trigger_enter_2d(engine::Collider2D& o) override { add("enter2d", o.game_object()); }
    void on_trigger_exit_2d(engine::Collider2D& o) override { add("exit2d", o.game_object()); }
    void on_pointer_press() override { log->push_back("press"); }
    void on_pointer_release() override { log->push_back("release"); }

    // The qualification is needed because this member hides the free function of the same name.
    std::string joined() const { return physics_test::joined(*log); }

private:
    void add(const char* what, const engine::GameObject& other) { log->push_back(std::string(what) + " " + other.name()); }
};

inline engine::BoxCollider* box(engine::GameObject* o, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
    auto* c = o->add_component<engine::BoxCollider>();
    c->size = size;
    c->is_trigger = trigger;
    return c;
}

inline engine::GameObject* object_at(test::TestWorld& w, const std::string& name, glm::vec3 position) {
    auto* o = w->create(name);
    o->transform().set_position(position);
    return o;
}

}  // namespace physics_test
