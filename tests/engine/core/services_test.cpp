// The world's services: one instance per class, replaced by install, destroyed after every object
// in the reverse order of installation, each out of the lookups before it is destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

std::vector<std::string>* events = nullptr;

template <int N>
struct Numbered : engine::Service {
    explicit Numbered(engine::World& w) : world(&w) {}
    ~Numbered() override {
        // Lookups from inside a service's destruction: itself gone, those installed before it kept.
        std::string event = std::string("~").append(std::to_string(N));
        if (world->find_service<Numbered<N>>()) event.append(" sees itself");
        if (world->find_service<Numbered<0>>()) event.append(" sees 0");
        events->push_back(event);
    }
    engine::World* world;
    int value = N;
};

struct PlainService : engine::Service {
    int value = 0;
};

struct Watcher : engine::Component {
    void on_destroy() override { events->push_back(world().find_service<PlainService>() ? "object sees Plain" : "object"); }
};

TEST(WorldServices, OneInstanceReplacedByInstallAndTornDownInReverse) {
    std::vector<std::string> seen;
    events = &seen;
    {
        engine::World w;
        EXPECT_EQ(w.find_service<PlainService>(), nullptr);
        PlainService& plain = w.service<PlainService>();
        EXPECT_EQ(&w.service<PlainService>(), &plain);
        EXPECT_EQ(w.find_service<PlainService>(), &plain);
        auto replacement = std::make_unique<PlainService>();
        replacement->value = 5;
        PlainService* raw = replacement.get();
        EXPECT_EQ(&w.install(std::move(replacement)), raw);
        EXPECT_EQ(w.service<PlainService>().value, 5);
        w.service<Numbered<0>>();
        w.service<Numbered<1>>();
        w.service<Numbered<2>>();
        EXPECT_EQ(w.service<Numbered<1>>().value, 1);
        w.create("o")->add_component<Watcher>();
        // Another world has its own services.
        engine::World other;
        EXPECT_EQ(other.find_service<PlainService>(), nullptr);
        EXPECT_EQ(other.find_service<Numbered<1>>(), nullptr);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"object sees Plain", "~2 sees 0", "~1 sees 0", "~0"}));
    events = nullptr;
}

}  // namespace
