#pragma once
// A component that writes every lifecycle call into a shared list, for order tests.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace test {

using CallLog = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(CallLog& log, std::string id) : log_(log), id_(std::move(id)) {}
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (on_update) on_update();
    }
    void on_destroy() override { note("destroy"); }
    std::function<void()> on_update;

private:
    void note(const char* what) { log_.push_back(id_ + ":" + what); }
    CallLog& log_;
    std::string id_;
};

// Keeps no per-frame work: the world must never call update on it.
class Idle : public engine::Component {};

}  // namespace test
