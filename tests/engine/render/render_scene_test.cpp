// The world's draw lists: which meshes, shadows, signs, lights and particle systems are on them and
// in what order, that a mesh changed after it was drawn is drawn as it is now, not as the renderer
// kept it, and that the sun and the particles are drawn in hierarchy order whatever order they joined in.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/camera/camera.h"
#include "engine/graphics/render_scene.h"
#include "tests/engine/render/offscreen_suite.h"
#include "tests/support/test_world.h"

namespace {

using engine::MeshRenderer;
using engine::RenderScene;

// Copies the list's item pointers in list order, so comparing the result with an expected vector
// checks the order as well as the members.
std::vector<const MeshRenderer*> listed(RenderScene& scene) {
    std::vector<const MeshRenderer*> out;
    for (const RenderScene::MeshEntry& e : scene.meshes()) out.push_back(e.item);
    return out;
}

// One way for a mesh to leave the list and, where there is one, the way back. The destroying cases
// leave `come_back` empty, because the component is gone and can't be touched again.
struct Leaving {
    const char* how;
    std::function<void(test::TestWorld&, MeshRenderer&)> leave, come_back;  // come_back may be empty
};

// Each case takes the middle of three meshes off the list, checks that the other two keep their
// order, and then brings it back. Coming back counts as joining anew: the order goes from 0, 1, 2
// to 0, 2 and then to 0, 2, 1.
TEST(RenderScene, ListsEnabledDrawablesInJoinOrderUntilTheyStopAndAFreshEntryWhenTheyComeBack) {
    const Leaving cases[] = {
        {"disabled", [](auto&, MeshRenderer& m) { m.set_enabled(false); }, [](auto&, MeshRenderer& m) { m.set_enabled(true); }},
        {"object deactivated", [](auto&, MeshRenderer& m) { m.game_object().set_active(false); },
         [](auto&, MeshRenderer& m) { m.game_object().set_active(true); }},
        {"parent deactivated", [](auto&, MeshRenderer& m) { m.transform().parent()->game_object().set_active(false); },
         [](auto&, MeshRenderer& m) { m.transform().parent()->game_object().set_active(true); }},
        {"object destroyed", [](test::TestWorld& w, MeshRenderer& m) { w->destroy(&m.game_object()); w.frame(); }, nullptr},
        {"component destroyed", [](test::TestWorld& w, MeshRenderer& m) { w->destroy(&m); w.frame(); }, nullptr},
    };
    for (const Leaving& c : cases) {
        // A new world for each case, so an object destroyed or deactivated in one can't alter the
        // list of the next.
        test::TestWorld w;
        auto* parent = w->create("Parent");
        MeshRenderer* m[3];
        for (int k = 0; k < 3; ++k) {
            auto* o = w->create("Thing");
            // Deactivating the parent must take out m[1] alone, so the other two stay roots.
            if (k == 1) o->set_parent(parent);  // only the middle one hangs under the parent
            m[k] = o->add_component<MeshRenderer>();
        }
        // These two join after the meshes and must turn up on their own lists without disturbing
        // the mesh list.
        auto* label = w->create("Sign")->add_component<engine::WorldLabel>();
        auto* shadow = w->create("Child")->add_component<engine::BlobShadow>();
        RenderScene& scene = w->service<RenderScene>();
        ASSERT_EQ(listed(scene), (std::vector<const MeshRenderer*>{m[0], m[1], m[2]})) << c.how;
        ASSERT_EQ(scene.labels().size(), 1u);
        EXPECT_EQ(scene.labels()[0].item, label);
        ASSERT_EQ(scene.shadows().size(), 1u);
        EXPECT_EQ(scene.shadows()[0].item, shadow);

        // Index 1 is m[1]'s entry, by the order asserted above. Clearing the flag marks that
        // entry, so the check for `fresh` at the end can tell a new entry from the old one put
        // back.
        scene.meshes()[1].cache.fresh = false;  // as if drawn
        c.leave(w, *m[1]);
        EXPECT_EQ(listed(scene), (std::vector<const MeshRenderer*>{m[0], m[2]})) << c.how;
        // After the destroying cases m[1] points to nothing, so the loop must go on before
        // anything uses it.
        if (!c.come_back) continue;
        c.come_back(w, *m[1]);
        EXPECT_EQ(listed(scene), (std::vector<const MeshRenderer*>{m[0], m[2], m[1]})) << c.how << ": back at the end";
        EXPECT_TRUE(scene.meshes()[2].cache.fresh) << c.how << ": nothing kept from before";
    }
}

// Switching a label off or on shows on the list at once, with no frame between. The destroyed
// shadow is looked for only after a frame has run.
TEST(RenderScene, LabelsAndShadowsLeaveWhenDisabledOrDestroyed) {
    test::TestWorld w;
    auto* label = w->create("Sign")->add_component<engine::WorldLabel>();
    auto* shadow = w->create("Child")->add_component<engine::BlobShadow>();
    RenderScene& scene = w->service<RenderScene>();
    label->set_enabled(false);
    EXPECT_TRUE(scene.labels().empty());
    w->destroy(&shadow->game_object());
    w.frame();
    EXPECT_TRUE(scene.shadows().empty());
    label->set_enabled(true);
    EXPECT_EQ(scene.labels().size(), 1u);
}

// Nothing is drawn here and no list is read until the end, so the entries of objects that left
// must be dropped without the help of either. Each round adds 91 entries: one for "Stays" and
// three for each of the 30 passing objects.
TEST(RenderScene, AWorldThatIsNeverDrawnDropsTheEntriesThatLeftAndKeepsTheOthersInOrder) {
    test::TestWorld w;
    RenderScene& scene = w->service<RenderScene>();
    std::vector<MeshRenderer*> kept;
    for (int round = 0; round < 200; ++round) {  // scenes coming and going, as day after day does
        auto* stays = w->create("Stays")->add_component<MeshRenderer>();
        // Rounds 0, 20, 40 and so on to 180 keep their mesh, which makes ten survivors spread
        // among the entries that leave.
        if (round % 20 == 0) kept.push_back(stays); else w->destroy(&stays->game_object());
        for (int k = 0; k < 30; ++k) {
            auto* o = w->create("Passing");
            o->add_component<MeshRenderer>();
            o->add_component<engine::WorldLabel>();
            o->add_component<engine::BlobShadow>();
            w->destroy(o);
        }
        // One frame a round lets the destroyed objects go before the next round adds more.
        w.frame();
    }
    // With ten kept the bound is 3 * 2 * 64 + 3 * 10 = 414 entries, against 18200 that joined. It
    // is checked before listed() reads the meshes, so that reading can't be what brought the
    // number down.
    EXPECT_LT(scene.held(), 3u * 2u * 64u + 3u * kept.size()) << "of " << 200 * 91 << " that joined";
    std::vector<const MeshRenderer*> expected(kept.begin(), kept.end());
    EXPECT_EQ(listed(scene), expected);
    EXPECT_TRUE(scene.labels().empty());
    EXPECT_TRUE(scene.shadows().empty());
}

// The cases take a plain Component, so the same way of leaving serves both the light and the
// particle system.
TEST(RenderScene, LightsAndParticleSystemsAreListedWhileEnabledOnAnActiveObject) {
    struct Case {
        const char* how;
        std::function<void(test::TestWorld&, engine::Component&)> leave;
    };
    const Case cases[] = {
        {"disabled", [](auto&, engine::Component& c) { c.set_enabled(false); }},
        {"object deactivated", [](auto&, engine::Component& c) { c.game_object().set_active(false); }},
        {"object destroyed", [](test::TestWorld& w, engine::Component& c) { w->destroy(&c.game_object()); w.frame(); }},
        {"component destroyed", [](test::TestWorld& w, engine::Component& c) { w->destroy(&c); w.frame(); }},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        // The two sit on separate objects: destroying the sun's object, with the frame that
        // follows, must leave `sparks` valid for its own turn.
        auto* sun = w->create("Sun")->add_component<engine::DirectionalLight>();
        auto* sparks = w->create("Sparks")->add_component<engine::ParticleSystem>();
        RenderScene& scene = w->service<RenderScene>();
        ASSERT_EQ(scene.lights().size(), 1u);
        EXPECT_EQ(scene.lights()[0].item, sun);
        ASSERT_EQ(scene.particles().size(), 1u);
        // The entry's item isn't compared with the component itself. Equal addresses show that it
        // refers to the system's own particles and not to a copy of them.
        EXPECT_EQ(&scene.particles()[0].item->live, &sparks->particles());
        c.leave(w, *sun);
        c.leave(w, *sparks);
        EXPECT_TRUE(scene.lights().empty()) << c.how;
        EXPECT_TRUE(scene.particles().empty()) << c.how;
    }
}

// A red unlit box in the middle of the view, then one change to it between two frames.
class RenderSceneChanges : public test::OffscreenSuite {
protected:
    static constexpr int W = 160, H = 120;
    RenderSceneChanges() : OffscreenSuite(W, H) {}
    // GTEST_SKIP returns only from the base SetUp, so the skip has to be asked for here as well,
    // or the rest would run without a context.
    void SetUp() override {
        OffscreenSuite::SetUp();
        if (IsSkipped()) return;
        auto* cam = w->create("Main Camera");
        cam->set_tag("MainCamera");
        // The camera stands six units back on z, so that a box at the origin covers the middle
        // pixel. The black background is what that pixel shows when nothing covers it.
        cam->transform().set_position({0.0f, 0.0f, -6.0f});
        cam->add_component<engine::Camera>()->background = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // Runs a frame and then draws, so a change made just before the call is in the picture.
    // Returns the pixel at (80, 60) without its alpha.
    glm::ivec3 middle() {
        w.frame();
        const engine::Bitmap b = shots_->capture(w.world(), W, H);
        const auto* p = b.pixel(W / 2, H / 2);
        return {p[0], p[1], p[2]};
    }
};

// One change to a box that has been drawn, and what the middle pixel must show on the next
// drawing.
struct Change {
    const char* what;
    std::function<void(MeshRenderer&)> apply;
    glm::ivec3 expected;  // the middle pixel afterwards
};

// The box is drawn red first, so the renderer has had the chance to keep something of it, and only
// then changed. Without that first drawing the second would prove nothing about stale data.
TEST_F(RenderSceneChanges, AMeshChangedAfterItWasDrawnIsDrawnAsItIsNow) {
    const glm::ivec3 red{255, 0, 0}, blue{0, 0, 255}, sky{0, 0, 0};
    // The cases reach the picture by different ways: the box's own transform, its parent's, and
    // the fields of the renderer. The last case changes nothing and must stay red, which shows
    // that the other results come from their changes.
    const Change changes[] = {
        {"moved", [](MeshRenderer& m) { m.transform().set_position({3.0f, 0.0f, 0.0f}); }, sky},
        {"its parent moved", [](MeshRenderer& m) { m.transform().parent()->set_position({0.0f, 3.0f, 0.0f}); }, sky},
        {"its parent scaled to nothing", [](MeshRenderer& m) { m.transform().parent()->set_local_scale(glm::vec3(0.0f)); }, sky},
        {"shape offset", [](MeshRenderer& m) { m.center = {0.0f, -3.0f, 0.0f}; }, sky},
        {"shape shrunk", [](MeshRenderer& m) { m.size = glm::vec3(0.01f); }, sky},
        {"recoloured", [](MeshRenderer& m) { m.colour = {0.0f, 0.0f, 1.0f, 1.0f}; }, blue},
        {"made invisible", [](MeshRenderer& m) { m.colour.a = 0.0f; }, sky},
        {"none", [](MeshRenderer&) {}, red},
    };
    for (const Change& c : changes) {
        auto* parent = w->create("Parent");
        auto* o = w->create("Box");
        o->set_parent(parent);
        auto* m = o->add_component<MeshRenderer>(engine::MeshShape::Box, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        // Unlit, so that the pixel is exactly (255, 0, 0) and can be compared without a tolerance.
        m->unlit = true;
        ASSERT_EQ(middle(), red) << c.what;
        c.apply(*m);
        EXPECT_EQ(middle(), c.expected) << c.what;
        // All cases share the fixture's world. The parent takes its box along at once; a box left
        // at the origin could cover the middle in the next case.
        w->destroy_immediate(parent);
    }
}

// Two of a kind that join in the opposite order to the hierarchy's: the first made hangs under the
// second root, the second under the first.
template <class T>
std::pair<T*, T*> joined_against_hierarchy(test::TestWorld& w) {
    // The order in which the roots are made sets the hierarchy: everything under "First" comes
    // before everything under "Second".
    auto* first_root = w->create("First");
    auto* second_root = w->create("Second");
    // Added before the other component, so it joins first although it stands later in the
    // hierarchy. The pair is returned in hierarchy order, not in join order.
    auto* later = w->create("Later", second_root)->add_component<T>();
    auto* earlier = w->create("Earlier", first_root)->add_component<T>();
    return {earlier, later};
}

// Lights go out one by one: green from the earlier, then blue from the later, then the camera's
// black. Taking the light that joined first would give blue at the start.
TEST_F(RenderSceneChanges, TheFirstLightInHierarchyOrderPaintsTheSkyAndTheCameraBackgroundWithoutOne) {
    const auto [earlier, later] = joined_against_hierarchy<engine::DirectionalLight>(w);
    // Top and horizon get the same colour, so the middle pixel doesn't depend on where it falls
    // between them.
    earlier->sky_top = earlier->sky_horizon = {0.0f, 1.0f, 0.0f, 1.0f};
    later->sky_top = later->sky_horizon = {0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_EQ(middle(), glm::ivec3(0, 255, 0));
    earlier->set_enabled(false);
    EXPECT_EQ(middle(), glm::ivec3(0, 0, 255)) << "a disabled light is not the sun";
    later->game_object().set_active(false);
    EXPECT_EQ(middle(), glm::ivec3(0, 0, 0)) << "the camera's background";
}

TEST_F(RenderSceneChanges, ParticlesAreDrawnInHierarchyOrderAndOnlyWhileTheirSystemIsEnabled) {
    const auto [earlier, later] = joined_against_hierarchy<engine::ParticleSystem>(w);
    // With no speed, no gravity and one fixed size, both particles stay in the same place and
    // cover the middle pixel, so its colour tells which was drawn last.
    for (auto [system, colour] : {std::pair{earlier, glm::vec4(1, 0, 0, 1)}, std::pair{later, glm::vec4(0, 1, 0, 1)}}) {
        system->speed_min = system->speed_max = 0.0f;
        system->gravity = glm::vec3(0.0f);
        system->size_min = system->size_max = 1.0f;
        system->colours = {colour};
        system->emit(1);
    }
    EXPECT_EQ(middle(), glm::ivec3(0, 255, 0)) << "the later one in the hierarchy is drawn over the earlier";
    // Red appearing now shows that the earlier particle was there all along, under the green one.
    later->set_enabled(false);
    EXPECT_EQ(middle(), glm::ivec3(255, 0, 0));
    earlier->game_object().set_active(false);
    EXPECT_EQ(middle(), glm::ivec3(0, 0, 0));
}

}  // namespace
