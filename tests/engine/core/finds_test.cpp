// Finds against plain references: component lookups against dynamic_cast over the components,
// finds by name and tag against a walk of the active objects in hierarchy order, and finds by
// component type against the search of every root's active subtree; and a child by a bad index.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/programmer_error.h"
#include "tests/support/test_world.h"

namespace {

// Sits directly under Component and outside the Base family, so an object holding it must still
// answer null when asked for a Base.
struct Plain : engine::Component {};
// Root of a small family: Derived and Deeper inherit from it directly, and Deepest through Deeper.
// A lookup by Base has to match these too, while a lookup by Deeper matches Deeper and Deepest but
// not Derived.
struct Base : engine::Component {};
struct Derived final : Base {};
struct Deeper : Base {};
struct Deepest final : Deeper {};
// Not a Component, so a lookup by Face can only succeed by casting across from the component to
// its other base. The virtual destructor makes it a polymorphic type.
struct Face {
    virtual ~Face() = default;
    // Read back through a looked-up pointer: the value only comes out as 7 if the pointer was
    // moved to the Face part of the object.
    int mark = 7;
};
// The interface sits after the component part, so a cast to it moves the pointer.
struct Faced final : engine::Component, Face {};
// No test here adds one, so every lookup by this class has to come back empty or null.
struct Unused : engine::Component {};

// Builds the expected answer the slow way: every component is tried in its stored order, and those
// already marked destroyed are left out.
template <class T>
std::vector<T*> reference_components(const engine::GameObject& o) {
    std::vector<T*> out;
    for (const auto& c : o.components())
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Vectors compare element by element, so the order of the components counts as well as which ones
// are found. The single lookup must give the first of them, or null when there are none.
template <class T>
void expect_same_as_dynamic_cast(const engine::GameObject& o, const char* what) {
    const auto want = reference_components<T>(o);
    EXPECT_EQ(o.get_components<T>(), want) << what;
    EXPECT_EQ(o.get_component<T>(), want.empty() ? nullptr : want.front()) << what;
}

// Asks one object for every class declared above, whether it holds it or not, so wrong matches
// show up as well as missed ones. Each label is a temporary string that lives until its call
// returns, which is as long as the pointer is used.
void expect_all_lookups_match(const engine::GameObject& o, const std::string& label) {
    expect_same_as_dynamic_cast<engine::Component>(o, (label + " Component").c_str());
    expect_same_as_dynamic_cast<Plain>(o, (label + " Plain").c_str());
    expect_same_as_dynamic_cast<Base>(o, (label + " Base").c_str());
    expect_same_as_dynamic_cast<Derived>(o, (label + " Derived").c_str());
    expect_same_as_dynamic_cast<Deeper>(o, (label + " Deeper").c_str());
    expect_same_as_dynamic_cast<Deepest>(o, (label + " Deepest").c_str());
    expect_same_as_dynamic_cast<Face>(o, (label + " Face").c_str());
    expect_same_as_dynamic_cast<Faced>(o, (label + " Faced").c_str());
    expect_same_as_dynamic_cast<Unused>(o, (label + " Unused").c_str());
}

TEST(ComponentLookup, ByExactClassBaseClassAndInterfaceAsDynamicCast) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> add;
    };
    // Each object is asked every class, in an order where a class is first learned as "not a T"
    // on one object and then met as a T (or a base of one) on the next.
    const std::vector<Case> cases = {
        {"empty", [](engine::GameObject&) {}},
        {"plain only", [](engine::GameObject& o) { o.add_component<Plain>(); }},
        {"derived after plain",
         [](engine::GameObject& o) {
             o.add_component<Plain>();
             o.add_component<Derived>();
         }},
        {"two bases of one kind",
         [](engine::GameObject& o) {
             // Three different classes answer to Base here, expected as Deepest, Base, Derived in
             // the order added. Asked for Deeper, only the first matches.
             o.add_component<Deepest>();
             o.add_component<Base>();
             o.add_component<Derived>();
         }},
        {"interface second",
         [](engine::GameObject& o) {
             o.add_component<Plain>();
             o.add_component<Faced>();
         }},
        {"everything",
         [](engine::GameObject& o) {
             o.add_component<Faced>();
             o.add_component<Deeper>();
             o.add_component<Derived>();
             o.add_component<Plain>();
             o.add_component<Deepest>();
         }},
    };
    // All cases share one world, so whatever lookups have learned about a class on one object is
    // still in force for the next. A fresh world for each case could hide a wrong answer carried
    // over.
    test::TestWorld w;
    for (const auto& c : cases) {
        auto* o = w->create(c.name);
        c.add(*o);
        expect_all_lookups_match(*o, c.name);
    }
    // Comparing pointers alone would not prove that the Face part is usable, so this reads a field
    // through the interface.
    auto* faced = w->find("interface second")->get_component<Face>();
    ASSERT_NE(faced, nullptr);
    EXPECT_EQ(faced->mark, 7);
}

TEST(ComponentLookup, DestroyedComponentsAndSearchesByTypeOverTheWorld) {
    test::TestWorld w;
    auto* a = w->create("a");
    auto* first = a->add_component<Deepest>();
    auto* second = a->add_component<Derived>();
    auto* child = w->create("child", a);
    auto* in_child = child->add_component<Deeper>();
    // The parent's own components come before the child's, and in the order they were added.
    EXPECT_EQ(w->find_objects_of_type<Base>(), (std::vector<Base*>{first, second, in_child}));
    EXPECT_EQ(w->find_object_of_type<Deeper>(), first);
    // destroy() is followed by a frame so that the removal has been carried out before the lookups
    // are compared.
    w->destroy(first);
    w.frame();
    expect_all_lookups_match(*a, "after destroy");
    // What is left on a is a Derived, which is no Deeper, so the search has to go on down to the
    // child.
    EXPECT_EQ(a->get_component_in_children<Deeper>(), in_child);
    // The search upwards starts at the object itself: the child's own Deeper is a Base and wins
    // over the Derived on a.
    EXPECT_EQ(child->get_component_in_parent<Base>(), in_child);
    EXPECT_EQ(w->find_object_of_type<Deeper>(), in_child);
    // The only Deeper left sits on this child, so switching the child off must leave the
    // world-wide find with nothing.
    child->set_active(false);
    EXPECT_EQ(w->find_object_of_type<Deeper>(), nullptr);
}

// The finds' meaning: active objects reached depth first, roots and children in their order.
void reference_walk(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
    // Stopping here leaves out the whole subtree, since nothing below an inactive object is active
    // in the hierarchy.
    if (!o->active_in_hierarchy()) return;
    out.push_back(o);
    for (int i = 0; i < o->child_count(); ++i) reference_walk(o->child(i), out);
}

std::vector<engine::GameObject*> reference_active(engine::World& w) {
    std::vector<engine::GameObject*> out;
    for (const auto& r : w.roots()) reference_walk(r.get(), out);
    return out;
}

// Every name is tried after every change, including those the scene lacks at that moment, so an
// entry left behind by a rename or a destruction is caught. No object is ever called "none".
const std::vector<std::string> kNames = {"A", "B", "dup", "x", "fresh", "made", "none"};
const std::vector<std::string> kTags = {"T", "Other", "Untagged", "none"};

// Takes the walk once and holds every name and tag against it. Several objects share a name or
// tag, so the single finds must return the one the walk reaches first, not merely one that fits.
void expect_finds_match_walk(engine::World& w, const std::string& label) {
    const auto active = reference_active(w);
    for (const auto& name : kNames) {
        engine::GameObject* want = nullptr;
        for (auto* o : active)
            if (o->name() == name) {
                want = o;
                break;
            }
        EXPECT_EQ(w.find(name), want) << label << ": find " << name;
    }
    for (const auto& tag : kTags) {
        std::vector<engine::GameObject*> want;
        for (auto* o : active)
            if (o->tag() == tag) want.push_back(o);
        EXPECT_EQ(w.find_all_with_tag(tag), want) << label << ": all with tag " << tag;
        EXPECT_EQ(w.find_with_tag(tag), want.empty() ? nullptr : want.front()) << label << ": tag " << tag;
    }
}

// Roots A and B; A holds a1 "dup" (T) and x; B holds b1 "dup" (T) and b2 "dup".
struct Scene {
    // Plain pointers that own nothing; the world owns the objects.
    engine::GameObject* a;
    engine::GameObject* a1;
    engine::GameObject* x;
    engine::GameObject* b;
    engine::GameObject* b1;
    engine::GameObject* b2;
};

// Creation order gives the walk A, a1, x, B, b1, b2. As built, "dup" therefore finds a1, and tag
// "T" gives A, a1, b1.
Scene build_scene(engine::World& w) {
    Scene s{};
    s.a = w.create("A");
    s.a->set_tag("T");
    s.a1 = w.create("dup", s.a);
    s.a1->set_tag("T");
    s.x = w.create("x", s.a);
    s.b = w.create("B");
    s.b1 = w.create("dup", s.b);
    s.b1->set_tag("T");
    s.b2 = w.create("dup", s.b);
    return s;
}

// Finds from inside a deactivation, while the objects below are not yet told.
struct FindsOnDisable : engine::Component {
    // Empty until the test sets it, which is why on_disable() tests it before calling.
    std::function<void()> check;
    void on_disable() override {
        if (check) check();
    }
};

// Each case changes a newly built scene in one way and then compares all finds with the walk, so a
// failure points at that kind of change alone.
TEST(WorldFinds, IndexAnswersAsTheWalkOfActiveObjects) {
    struct Case {
        const char* name;
        std::function<void(test::TestWorld&, Scene&)> change;
    };
    const std::vector<Case> cases = {
        {"as built", [](test::TestWorld&, Scene&) {}},
        {"rename", [](test::TestWorld&, Scene& s) {
             // Now a1, x and b2 are the "dup"s in walk order, "fresh" is b1, and "x" finds
             // nothing. Giving a1 the name it already has must change nothing.
             s.x->set_name("dup");
             s.b1->set_name("fresh");
             s.a1->set_name("dup");
         }},
        {"retag", [](test::TestWorld&, Scene& s) {
             // The first holder of "T" is now b1, followed by b2, although b2 was tagged last: the
             // order is that of the walk, not of tagging.
             s.b2->set_tag("T");
             s.a1->set_tag("Other");
             s.a->set_tag("Untagged");
         }},
        {"deactivate a parent", [](test::TestWorld&, Scene& s) { s.a->set_active(false); }},
        {"deactivate and activate again", [](test::TestWorld&, Scene& s) {
             // a1 is switched off while its parent is already off. Activating A again must bring
             // back A and x but not a1, so "dup" then finds b1.
             s.a->set_active(false);
             s.a1->set_active(false);
             s.a->set_active(true);
         }},
        {"inactive child renamed", [](test::TestWorld&, Scene& s) {
             // The new name is given while b1 is inactive, so "x" must still find only the x under
             // A, and "dup" finds a1 and then b2.
             s.b1->set_active(false);
             s.b1->set_name("x");
         }},
        {"destroy at the end of the frame", [](test::TestWorld& w, Scene& s) {
             w->destroy(s.a1);
             w.frame();
         }},
        {"destroy a parent at once", [](test::TestWorld& w, Scene& s) {
             w->destroy_immediate(s.a);
             s.a1->set_name("fresh");
         }},
        {"reparent", [](test::TestWorld&, Scene& s) {
             // No name or tag changes here, only places in the hierarchy, so the order among
             // objects sharing a name has to be worked out anew.
             s.b2->set_parent(s.a);
             s.a1->set_parent(nullptr);
             s.b1->set_parent(s.x);
         }},
        {"reorder roots", [](test::TestWorld&, Scene& s) { s.a->set_as_last_sibling(); }},
        {"reparent under an inactive object", [](test::TestWorld&, Scene& s) {
             // b1 stays switched on itself but now hangs under an inactive parent, so it must drop
             // out: "dup" leaves a1 and b2, and "T" leaves A and a1.
             s.x->set_active(false);
             s.b1->set_parent(s.x);
         }},
        {"template built and placed", [](test::TestWorld& w, Scene& s) {
             // The builder adds a tagged child below the root it is given, so placing the template
             // brings in two objects. It is placed once under A and once as a root.
             engine::Prefab made{"made", [&w](engine::GameObject& root) {
                                     root.set_tag("T");
                                     w->create("dup", &root)->set_tag("T");
                                 }};
             w->instantiate(made, s.a);
             w->instantiate(made);
         }},
        {"many of one name and tag", [](test::TestWorld& w, Scene& s) {
             // Odd numbers go under B and even ones under x, 60 each. Multiples of 7 from 0 to 119
             // are switched off, 18 in all, which leaves 102 of these active.
             for (int i = 0; i < 120; ++i) {
                 auto* o = w->create("dup", i % 2 ? s.b : s.x);
                 o->set_tag("T");
                 if (i % 7 == 0) o->set_active(false);
             }
             s.b->set_as_last_sibling();
             w->create("dup")->set_tag("T");
         }},
        {"scene replaced", [](test::TestWorld& w, Scene& s) {
             // The reference walk decides which objects are there after the load, so the case asks
             // only that the finds agree with it.
             w->dont_destroy_on_load(s.b1);
             w.load_scene("next", [](engine::World& world) { world.create("dup")->set_tag("Other"); });
             w.frame();
         }},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        Scene s = build_scene(w.world());
        c.change(w, s);
        expect_finds_match_walk(w.world(), c.name);
    }
}

TEST(WorldFinds, FindsDuringDeactivationAndDestructionMatchTheWalk) {
    test::TestWorld w;
    Scene s = build_scene(w.world());
    // Counts the callbacks, since a comparison that did not run would otherwise pass unnoticed.
    int checks = 0;
    auto check = [&] {
        ++checks;
        expect_finds_match_walk(w.world(), "inside a callback");
    };
    s.a->add_component<FindsOnDisable>()->check = check;
    s.a1->add_component<FindsOnDisable>()->check = check;
    s.b->add_component<FindsOnDisable>()->check = check;
    s.a->set_active(false);  // A is told before a1, which is still marked active then
    // A has to be active again, or its later destruction would not disable it and a1 a second
    // time.
    s.a->set_active(true);
    w->destroy_immediate(s.b);
    w->destroy(s.a);
    w.frame();
    // Two from switching A off (A and a1), one from destroying B, and two from destroying A with
    // a1 below it.
    EXPECT_EQ(checks, 5);
    expect_finds_match_walk(w.world(), "after");
}

// The meaning of the finds by type: each root's active subtree searched, depth first.
template <class T>
std::vector<T*> reference_of_type(const engine::World& w) {
    // Relies on the lookups within one object's subtree rather than on the world's finds, so the
    // two sides of the comparison come by different ways.
    std::vector<T*> out;
    for (const auto& root : w.roots())
        if (!root->destroyed())
            for (T* t : root->get_components_in_children<T>(false)) out.push_back(t);
    return out;
}

// Both the full list with its order and the single find are held against the reference, which is
// worked out afresh on each call.
template <class T>
void expect_type_finds_match(const engine::World& w, const std::string& label, const char* type) {
    const auto want = reference_of_type<T>(w);
    EXPECT_EQ(w.find_objects_of_type<T>(), want) << label << ": all of " << type;
    EXPECT_EQ(w.find_object_of_type<T>(), want.empty() ? nullptr : want.front()) << label << ": " << type;
}

void expect_all_type_finds_match(const engine::World& w, const std::string& label) {
    expect_type_finds_match<engine::Component>(w, label, "Component");
    expect_type_finds_match<Plain>(w, label, "Plain");
    expect_type_finds_match<Base>(w, label, "Base");
    expect_type_finds_match<Derived>(w, label, "Derived");
    expect_type_finds_match<Deeper>(w, label, "Deeper");
    expect_type_finds_match<Deepest>(w, label, "Deepest");
    expect_type_finds_match<Face>(w, label, "Face");
    expect_type_finds_match<Faced>(w, label, "Faced");
    expect_type_finds_match<Unused>(w, label, "Unused");
}

// Finds by type from inside the callbacks of activation and destruction.
struct TypeFindsOnCallbacks : Base {
    // Runs in on_disable() and again in on_destroy(), so the finds are compared at two stages of a
    // destruction. Being a Base, the component itself belongs to the types looked for while it is
    // on its way out.
    std::function<void()> check;
    void on_disable() override {
        if (check) check();
    }
    void on_destroy() override {
        if (check) check();
    }
};

TEST(WorldFinds, TypeIndexAnswersAsTheSearchOfActiveSubtrees) {
    // Random worlds: each step creates, adds or destroys components, destroys, reparents,
    // (de)activates or reorders; the finds by type are compared after every step and frame.
    struct Case {
        const char* name;
        // A fixed seed makes the generator give the same numbers on each run, so a failing step
        // can be played again.
        unsigned seed;
        int steps;
        int most_objects;       // past this, steps that would create objects destroy them instead
        // When set, one component draw in seven adds a TypeFindsOnCallbacks instead of a second
        // chance at Plain.
        bool check_in_callbacks;
    };
    const std::vector<Case> cases = {
        {"small world", 1, 300, 12, false},
        {"past the number worth ordering", 2, 900, 120, false},
        {"finds inside deactivation and destruction", 3, 250, 16, true},
        {"deep and busy", 4, 600, 40, false},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        std::mt19937 rng(c.seed);
        // Gives 0 to n - 1. n must be above zero, as the remainder by zero is undefined, so
        // callers check for empty lists first.
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Refs rather than pointers, because objects are destroyed along the way and stay in this
        // list; live() filters them out.
        std::vector<engine::Ref<engine::GameObject>> objects;
        auto live = [&] {
            std::vector<engine::GameObject*> out;
            for (auto& r : objects)
                if (engine::GameObject* o = r.get(); o && !o->destroyed()) out.push_back(o);
            return out;
        };
        auto add_some_component = [&](engine::GameObject* o) {
            switch (pick(7)) {
            case 0: o->add_component<Plain>(); break;
            case 1: o->add_component<Base>(); break;
            case 2: o->add_component<Derived>(); break;
            case 3: o->add_component<Deeper>(); break;
            case 4: o->add_component<Deepest>(); break;
            case 5: o->add_component<Faced>(); break;
            default:
                if (c.check_in_callbacks)
                    o->add_component<TypeFindsOnCallbacks>()->check = [&w, name = c.name] {
                        expect_all_type_finds_match(w.world(), std::string(name) + " (in a callback)");
                    };
                else
                    o->add_component<Plain>();
            }
        };
        for (int step = 0; step < c.steps; ++step) {
            auto all = live();
            // Null when no object is left, which the branches below check through o. Each call
            // draws again, so the parent chosen for a new object need not be o.
            auto any = [&]() -> engine::GameObject* { return all.empty() ? nullptr : all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]; };
            // Ten draws for nine kinds of step: 9 matches no branch, and neither does a draw that
            // needs an object when there is none. Such steps only compare again.
            const int what = pick(10);
            engine::GameObject* o = any();
            if (what <= 1 && static_cast<int>(all.size()) < c.most_objects) {
                // Two times in three the new object goes under an existing one, if there is any;
                // otherwise it becomes a root.
                auto* made = w->create("o", pick(3) ? any() : nullptr);
                for (int k = pick(3); k > 0; --k) add_some_component(made);
                objects.push_back(made->ref());
            } else if (what <= 1 || (what == 2 && o)) {
                // Reached by draw 2, and by 0 and 1 once the world is full: with 12 live objects
                // in the small world, three draws in ten destroy. Half go through destroy() and
                // half at once, so the finds are also compared between a destroy() and the next
                // frame.
                if (o) pick(2) ? w->destroy(o) : w->destroy_immediate(o);
            } else if (what == 3 && o) {
                add_some_component(o);
            } else if (what == 4 && o && !o->components().empty()) {
                const auto& list = o->components();
                w->destroy(list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))].get());
            } else if (what == 5 && o) {
                // any() can return o itself or an object below it, so such moves reach
                // set_parent() too. One time in four the object is made a root.
                o->set_parent(pick(4) ? any() : nullptr);
            } else if (what == 6 && o) {
                // Flips the object's own flag whatever its parents' state, so flags also change
                // inside inactive subtrees.
                o->set_active(!o->active_self());
            } else if (what == 7 && o) {
                o->set_as_last_sibling();
            } else if (what == 8) {
                w.frame();
            }
            expect_all_type_finds_match(w.world(), std::string(c.name) + " step " + std::to_string(step));
            // One wrong answer would likely repeat at each later step, so the first failure ends
            // the whole test, later cases included.
            if (::testing::Test::HasFailure()) return;
        }
        // Carries out destructions still waiting from the last steps before the final comparison.
        w.frame();
        expect_all_type_finds_match(w.world(), std::string(c.name) + " at the end");
    }
}

// Child i is an index in a kept order, counted by child_count(): a caller asking past it has a bug.
TEST(ChildByIndex, ABadIndexIsAProgrammerErrorAndReleaseBuildsGetNull) {
    test::TestWorld w;
    engine::GameObject* box = w->create("Box");
    engine::GameObject* lid = w->create("Lid", box);
    EXPECT_EQ(box->child(0), lid);
    // With a single child only index 0 is valid, so these are the nearest bad ones on either side.
    for (int bad : {-1, 1}) {
        // Starts as a real object, so a null afterwards must have come from child() and not from
        // the variable's first value.
        engine::GameObject* got = lid;
        test::expect_programmer_error([&] { got = box->child(bad); },
                                      "'Box' has no child " + std::to_string(bad) + " (it has 1)");
        // Only where the program goes on after such an error does the assignment finish, so only
        // there is the result looked at.
        if (test::carries_on) { EXPECT_EQ(got, nullptr); }
    }
}

}  // namespace
