/*
 * Checks the order in which a world calls into its components, and the rules around it: templates,
 * lookups, handles, parenting and one-instance components. The order cases are table rows: a
 * script drives a fresh world whose recorders append to a shared log, which is then compared with
 * the expected list. A "--" is pushed by the script itself, to show which calls came before a step
 * and which after. The later tests drive the world directly and call frame() where an effect waits
 * for it.
 */
#include <gtest/gtest.h>

#include "engine/core/single_instance.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

using test::CallLog;
using test::Recorder;

namespace {

// The expected list is the whole log as it stands when the script returns. The world is still
// alive then, so the calls of its teardown do not belong in it.
struct LifecycleCase {
    const char* name;
    std::function<void(test::TestWorld&, CallLog&)> script;
    CallLog expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// LifecycleCase; without it a case would be printed as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsComeInOrder) {
    CallLog log;  // outlives the world: its teardown still reports
    test::TestWorld w;
    GetParam().script(w, log);
    EXPECT_EQ(log, GetParam().expected);
}

// The generator at the end names each test after its case. GoogleTest needs such names unique and
// made of letters, digits and underscores alone.
INSTANTIATE_TEST_SUITE_P(
    World, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"AddedToActiveObject",
                      [](test::TestWorld& w, CallLog& log) {
                          // Awake and enable run inside add_component, before the mark; start
                          // waits for the first frame and comes ahead of that frame's update.
                          w->create("a")->add_component<Recorder>(log, "a");
                          log.push_back("--");
                          w.frames(2);
                      },
                      {"a:awake", "a:enable", "--", "a:start", "a:update", "a:update"}},
        LifecycleCase{"AddedToInactiveObjectWaitsForActivation",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* o = w->create("a");
                          // Switched off before the component is added, so even awake is held
                          // back: the first frame logs nothing.
                          o->set_active(false);
                          o->add_component<Recorder>(log, "a");
                          w.frame();
                          log.push_back("--");
                          o->set_active(true);
                          w.frame();
                      },
                      {"--", "a:awake", "a:enable", "a:start", "a:update"}},
        LifecycleCase{"DeactivateAndReactivateStartsOnce",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* o = w->create("a");
                          o->add_component<Recorder>(log, "a");
                          w.frame();
                          o->set_active(false);
                          w.frame();
                          // Enable is logged again, but start is not: it has already run in the
                          // first frame.
                          o->set_active(true);
                          w.frame();
                      },
                      {"a:awake", "a:enable", "a:start", "a:update", "a:disable", "a:enable", "a:update"}},
        LifecycleCase{"DisabledComponentWakesButWaitsToStart",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* o = w->create("a");
                          auto* r = o->add_component<Recorder>(log, "a");
                          // Awake and enable have run by now, so this logs a disable; start has
                          // not, and stays pending through the frame until the component is
                          // enabled again.
                          r->set_enabled(false);
                          w.frame();
                          log.push_back("--");
                          r->set_enabled(true);
                          w.frame();
                      },
                      {"a:awake", "a:enable", "a:disable", "--", "a:enable", "a:start", "a:update"}},
        LifecycleCase{"ParentDeactivationReachesChildren",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* p = w->create("p");
                          auto* c = w->create("c", p);
                          p->add_component<Recorder>(log, "p");
                          c->add_component<Recorder>(log, "c");
                          log.push_back("--");
                          p->set_active(false);
                          // The child is already off through its parent, so this logs nothing, but
                          // it is why no c:enable follows when the parent comes back.
                          c->set_active(false);
                          p->set_active(true);
                      },
                      {"p:awake", "p:enable", "c:awake", "c:enable", "--", "p:disable", "c:disable", "p:enable"}},
        LifecycleCase{"DestroyIsDeferredToTheEndOfTheFrame",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* a = w->create("a");
                          auto* b = w->create("b");
                          // This runs in both frames. In the second, b is gone and the handle
                          // gives null, where a captured raw pointer would dangle. In the first, b
                          // still gets its update after being marked, because the destruction
                          // waits.
                          a->add_component<Recorder>(log, "a")->on_update = [&w, b = engine::Ref<engine::GameObject>(b)] { w->destroy(b.get()); };
                          b->add_component<Recorder>(log, "b");
                          w.frames(2);
                      },
                      {"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start", "a:update", "b:update",
                       "b:disable", "b:destroy", "a:update"}},
        LifecycleCase{"DestroyImmediateDuringAnotherUpdate",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* a = w->create("a");
                          auto* b = w->create("b");
                          // a updates before b, so b is gone before its own turn: its start is in
                          // the log, since starts run ahead of the updates, but no b:update.
                          a->add_component<Recorder>(log, "a")->on_update = [&w, b = engine::Ref<engine::GameObject>(b)] { w->destroy_immediate(b.get()); };
                          b->add_component<Recorder>(log, "b");
                          w.frames(2);
                      },
                      {"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start", "a:update", "b:disable",
                       "b:destroy", "a:update"}},
        LifecycleCase{"ActivatedDuringAnotherUpdateRunsFromTheNextFrame",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* a = w->create("a");
                          auto* b = w->create("b");
                          b->set_active(false);
                          b->add_component<Recorder>(log, "b");
                          // Waking and enabling happen inside this call, in the middle of a's
                          // update. b's start and update wait for the second frame, where b:start
                          // comes before a:update.
                          a->add_component<Recorder>(log, "a")->on_update = [b] { b->set_active(true); };
                          w.frames(2);
                      },
                      {"a:awake", "a:enable", "a:start", "a:update", "b:awake", "b:enable", "b:start", "a:update",
                       "b:update"}},
        LifecycleCase{"ComponentAddedDuringUpdateStartsNextFrame",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* a = w->create("a");
                          bool added = false;
                          // added is a local of the script captured by reference, which holds
                          // because both frames run before the script returns. The flag keeps the
                          // second update from adding another recorder.
                          a->add_component<Recorder>(log, "a")->on_update = [&, a] {
                              if (!added) a->add_component<Recorder>(log, "n");
                              added = true;
                          };
                          w.frames(2);
                      },
                      {"a:awake", "a:enable", "a:start", "a:update", "n:awake", "n:enable", "n:start", "a:update",
                       "n:update"}},
        LifecycleCase{"DestroyAfterADelay",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* a = w->create("a");
                          a->add_component<Recorder>(log, "a");
                          w->destroy(a, 0.05);  // three frames at 1/60 s
                          w.frames(4);
                      },
                      {"a:awake", "a:enable", "a:start", "a:update", "a:update", "a:update", "a:disable",
                       "a:destroy"}},
        LifecycleCase{"DestroyingAParentDestroysItsChildren",
                      [](test::TestWorld& w, CallLog& log) {
                          auto* p = w->create("p");
                          w->create("c", p)->add_component<Recorder>(log, "c");
                          // Only the parent is named here. The child still starts and updates in
                          // this frame, then goes with the parent at its end.
                          w->destroy(p);
                          w.frame();
                      },
                      {"c:awake", "c:enable", "c:start", "c:update", "c:disable", "c:destroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(World, TemplatesWakeAfterTheyAreBuiltAndPlaced) {
    CallLog log;  // outlives the world: its teardown still reports
    test::TestWorld w;
    // Starts at a value that is neither the origin nor the expected place, so a probe that never
    // woke, or woke before being placed, would show.
    glm::vec3 seen_at{-1.0f};
    struct Probe : engine::Component {
        glm::vec3* out = nullptr;
        void awake() override { *out = transform().position(); }
    };
    engine::Prefab prefab{"Thing", [&](engine::GameObject& root) {
                              // out is set after add_component returns, which works only because
                              // awake is held back while a template is being built; otherwise
                              // awake would write through a null pointer.
                              root.add_component<Probe>()->out = &seen_at;
                              w->create("child", &root)->add_component<Recorder>(log, "child");
                              log.push_back("built");
                          }};
    auto* o = w->instantiate(prefab, {1, 2, 3}, engine::Transform::euler({0, 90, 0}));
    EXPECT_EQ(log, (CallLog{"built", "child:awake", "child:enable"}));
    EXPECT_EQ(seen_at, glm::vec3(1, 2, 3));
    EXPECT_EQ(o->name(), "Thing");
    // A quarter turn about y carries forward from +z to +x.
    EXPECT_NEAR(o->transform().forward().x, 1.0f, 1e-5f);
}

// A copy made under a parent stands at the parent's origin turned as it is, even when building the
// copy moves the parent (as a canvas laying itself out does); under a half-turned parent a copy
// with no world rotation of its own would come out upside down.
TEST(World, ACopyUnderAParentStandsAndTurnsWithIt) {
    test::TestWorld w;
    auto* parent = w->create("parent");
    parent->transform().set_position({5, 0, 0});
    const glm::quat half_turn = engine::Transform::euler({180, 0, 0});
    engine::Prefab prefab{"Thing", [&](engine::GameObject&) { parent->transform().set_rotation(half_turn); }};
    auto* o = w->instantiate(prefab, parent);
    EXPECT_EQ(o->parent(), parent);
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(o->transform().up(), parent->transform().up()), 1.0f, 1e-5f);
}

TEST(World, LookupsSeeActiveObjectsOnly) {
    test::TestWorld w;
    auto* a = w->create("target");
    a->set_tag("Player");
    a->add_component<test::Idle>();
    EXPECT_EQ(w->find("target"), a);
    EXPECT_EQ(w->find_with_tag("Player"), a);
    EXPECT_EQ(w->find_object_of_type<test::Idle>(), a->get_component<test::Idle>());
    a->set_active(false);
    EXPECT_EQ(w->find("target"), nullptr);
    EXPECT_EQ(w->find_with_tag("Player"), nullptr);
    EXPECT_EQ(w->find_object_of_type<test::Idle>(), nullptr);
}

TEST(World, ComponentSearchesInChildrenAndParents) {
    test::TestWorld w;
    auto* p = w->create("p");
    auto* c = w->create("c", p);
    auto* g = w->create("g", c);
    auto* idle = g->add_component<test::Idle>();
    EXPECT_EQ(p->get_component_in_children<test::Idle>(), idle);
    EXPECT_EQ(g->get_component_in_parent<test::Idle>(), idle);
    EXPECT_EQ(c->get_component_in_parent<test::Idle>(), nullptr);
    c->set_active(false);
    EXPECT_EQ(p->get_component_in_children<test::Idle>(), nullptr);
    // Passing true takes in inactive objects; g is inactive here through c.
    EXPECT_EQ(p->get_component_in_children<test::Idle>(true), idle);
    EXPECT_EQ(p->find_child("c/g"), g);
    EXPECT_EQ(p->child(0), c);
    EXPECT_EQ(p->child_count(), 1);
}

TEST(World, HandlesReadEmptyOnceTheirObjectIsDestroyed) {
    test::TestWorld w;
    auto* o = w->create("o");
    // The handles empty by themselves, the component's along with its object's, but not before the
    // frame applies the destroy.
    engine::Ref<engine::GameObject> obj = o;
    engine::Ref<test::Idle> comp = o->add_component<test::Idle>();
    w->destroy(o);
    EXPECT_TRUE(obj) << "destroy waits for the end of the frame";
    w.frame();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(obj.get(), nullptr);
}

TEST(World, ReparentingKeepsOrDropsTheWorldPlacement) {
    test::TestWorld w;
    auto* p = w->create("p");
    p->transform().set_position({10, 0, 0});
    p->transform().set_euler_angles({0, 90, 0});
    auto* kept = w->create("kept");
    kept->transform().set_position({10, 0, 5});
    // With true the world position stays (10, 0, 5), and the local one is reworked to fit the
    // turned parent.
    kept->set_parent(p, true);
    EXPECT_NEAR(glm::distance(kept->transform().position(), glm::vec3(10, 0, 5)), 0.0f, 1e-4f);
    auto* moved = w->create("moved");
    moved->transform().set_local_position({0, 0, 1});
    // With false the local position (0, 0, 1) stays. The parent's quarter turn points it along +x,
    // so the world position is 10 + 1 = 11 on x.
    moved->set_parent(p, false);
    EXPECT_NEAR(glm::distance(moved->transform().position(), glm::vec3(11, 0, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(p->child(0), kept);
    kept->set_as_last_sibling();
    EXPECT_EQ(p->child(0), moved);
    EXPECT_EQ(kept->sibling_index(), 1);
}

TEST(World, IdleComponentsCostNoPerFrameCall) {
    EXPECT_FALSE(engine::overrides_update<test::Idle>);
    EXPECT_TRUE(engine::overrides_update<Recorder>);
}

// The handle is static, so one is shared by the whole process rather than held per world. Awake
// makes the claim, so on an active object it is settled before add_component returns.
struct Keeper : engine::Component {
    static inline engine::Ref<Keeper> instance;
    void awake() override { engine::claim_single_instance(instance, *this); }
    void on_destroy() override { engine::release_single_instance(instance, *this); }
};

TEST(SingleInstance, FirstCopyIsKeptAndLaterCopiesRemoveThemselves) {
    test::TestWorld w;
    auto* first = w->create("first");
    first->add_component<Keeper>();
    ASSERT_EQ(Keeper::instance.get(), first->get_component<Keeper>());
    // Held through a handle because adding the component destroys the object before the call is
    // over; a raw pointer would be left dangling.
    engine::Ref<engine::GameObject> second = w->create("second");
    second->add_component<Keeper>();
    EXPECT_FALSE(second) << "a second copy destroys its own object at once";
    EXPECT_EQ(Keeper::instance.get(), first->get_component<Keeper>());
    w->destroy(first);
    w.frame();
    EXPECT_FALSE(Keeper::instance);
}

}  // namespace
