// Blob shadows: where the disc lies and how it shrinks and fades as its object rises, and how the
// renderer lays it on the ground (dark in the middle, soft to the rim, hidden by what stands in
// front, never hiding what is drawn after it).
#include <gtest/gtest.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/engine/render/offscreen_suite.h"
#include "tests/support/test_world.h"

namespace {

// One placement of an object with its ground settings, and the disc expected from it. `what` is
// printed with each failed check, since the cases share one loop.
struct DiscCase {
    const char* what;
    glm::vec3 position;
    glm::vec3 scale;
    float ground, rest_height;
    glm::vec3 centre;
    float radius, opacity;
};

// Each case changes one thing against a unit-scale object standing on its ground. Height is
// counted from `ground` plus `rest_height`: the ball at 0.35 with a rest height of 0.35 counts as
// height 0 and keeps the full disc, and so does an object below the ground.
TEST(RenderBlobShadowDisc, LiesOnTheGroundUnderTheObjectAndShrinksAndFadesAsItRises) {
    constexpr float lift = engine::blob_shadow_lift;
    // The shares of radius and opacity that remain at the fade height and above it. Between the
    // ground and there the change is linear: at height 1 of 2, each expected value is the mean of
    // the full one and the reduced one. Scale counts across but not upwards, so {1.2, 0.8, 1.2}
    // gives 0.5 * 1.2 = 0.6. A scale of zero gives an all-zero disc, without even the lift in its
    // centre.
    constexpr float size = engine::blob_shadow_high_size, dark = engine::blob_shadow_high_opacity;
    // radius 0.5, opacity 0.4, fade_height 2.
    const DiscCase cases[] = {
        {"standing", {3.0f, 0.0f, -2.0f}, glm::vec3(1.0f), 0.0f, 0.0f, {3.0f, lift, -2.0f}, 0.5f, 0.4f},
        {"on a stand", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 2.0f, 0.0f, {0.0f, 2.0f + lift, 0.0f}, 0.5f, 0.4f},
        {"a ball at rest", {0.0f, 0.35f, 0.0f}, glm::vec3(1.0f), 0.0f, 0.35f, {0.0f, lift, 0.0f}, 0.5f, 0.4f},
        {"half way up", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f), 0.0f, 0.0f, {0.0f, lift, 0.0f},
         0.5f * (1.0f + size) / 2.0f, 0.4f * (1.0f + dark) / 2.0f},
        {"above the fade height", {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 0.0f, 0.0f, {0.0f, lift, 0.0f}, 0.5f * size,
         0.4f * dark},
        {"below the ground", {0.0f, -1.0f, 0.0f}, glm::vec3(1.0f), 0.0f, 0.0f, {0.0f, lift, 0.0f}, 0.5f, 0.4f},
        {"twice the size across", {0.0f, 0.0f, 0.0f}, {2.0f, 5.0f, 2.0f}, 0.0f, 0.0f, {0.0f, lift, 0.0f}, 1.0f, 0.4f},
        {"squashed wide", {0.0f, 0.0f, 0.0f}, {1.2f, 0.8f, 1.2f}, 0.0f, 0.0f, {0.0f, lift, 0.0f}, 0.6f, 0.4f},
        {"scaled to nothing", {0.0f, 0.0f, 0.0f}, glm::vec3(0.0f), 0.0f, 0.0f, {}, 0.0f, 0.0f},
    };
    // No frame is run: the disc is worked out straight from the component and its transform, so
    // the objects of earlier cases can stay in the world.
    test::TestWorld w;
    for (const DiscCase& c : cases) {
        auto* o = w->create("Child");
        o->transform().set_position(c.position);
        o->transform().set_local_scale(c.scale);
        auto* shadow = o->add_component<engine::BlobShadow>(0.5f, 0.4f);
        shadow->ground = c.ground;
        shadow->rest_height = c.rest_height;
        shadow->fade_height = 2.0f;
        // The fields are set after the component is added and before this call, which sees their
        // current values.
        const engine::BlobShadowDisc disc = engine::blob_shadow_disc(*shadow);
        EXPECT_NEAR(disc.centre.x, c.centre.x, 1e-5f) << c.what;
        EXPECT_NEAR(disc.centre.y, c.centre.y, 1e-5f) << c.what;
        EXPECT_NEAR(disc.centre.z, c.centre.z, 1e-5f) << c.what;
        EXPECT_NEAR(disc.radius, c.radius, 1e-5f) << c.what;
        EXPECT_NEAR(disc.opacity, c.opacity, 1e-5f) << c.what;
    }
}

// The radius must come from the object's scale, not from its turned axes: 0.4 * 1.5 = 0.6 before
// and after each turn. After rolling 90 degrees about z the unscaled y axis lies across the
// ground, and the disc still must not narrow, or a rolling ball's shadow would pulse.
TEST(RenderBlobShadowDisc, TurningTheObjectKeepsTheDiscAndNothingShowsWithoutSizeOrDarkness) {
    test::TestWorld w;
    auto* o = w->create("Ball");
    o->transform().set_local_scale({1.5f, 1.0f, 1.5f});
    auto* shadow = o->add_component<engine::BlobShadow>(0.4f, 0.5f);
    const float radius = engine::blob_shadow_disc(*shadow).radius;
    EXPECT_NEAR(radius, 0.6f, 1e-5f);
    o->transform().set_euler_angles({0.0f, 70.0f, 0.0f});
    EXPECT_NEAR(engine::blob_shadow_disc(*shadow).radius, radius, 1e-5f) << "turned about y";
    o->transform().set_euler_angles({0.0f, 0.0f, 90.0f});
    EXPECT_NEAR(engine::blob_shadow_disc(*shadow).radius, radius, 1e-5f) << "rolling over";
    // With a fade height of 0 there is no range to fade over, so even at height 3 the opacity
    // stays at the full 0.5.
    shadow->fade_height = 0.0f;
    o->transform().set_position({0.0f, 3.0f, 0.0f});
    EXPECT_NEAR(engine::blob_shadow_disc(*shadow).opacity, 0.5f, 1e-5f) << "no fade height: no fading";
    shadow->opacity = 0.0f;
    EXPECT_EQ(engine::blob_shadow_disc(*shadow).opacity, 0.0f);
    shadow->opacity = 0.5f;
    // Opacity is back at 0.5 here, so the zero checked next can come only from the negative
    // radius.
    shadow->radius = -1.0f;
    EXPECT_EQ(engine::blob_shadow_disc(*shadow).opacity, 0.0f);
}

// A camera looking down at a plain grey ground from above and behind; shadows drawn on it.
class RenderBlobShadow : public test::OffscreenSuite {
protected:
    static constexpr int W = 480, H = 360;
    RenderBlobShadow() : OffscreenSuite(W, H) {}
    // A skip in the base SetUp returns only from that function, so it has to be asked about here
    // before the world is filled. The camera looks down at 45 degrees. The ground is unlit to make
    // its level exact: 0.8 * 255 = 204.
    void SetUp() override {
        OffscreenSuite::SetUp();
        if (IsSkipped()) return;
        auto* cam = w->create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform().set_position({0.0f, 5.0f, -5.0f});
        cam->transform().look_at({0.0f, 0.0f, 0.0f});
        camera = cam->add_component<engine::Camera>();
        auto* ground = w->create("Ground");
        auto* mesh = ground->add_component<engine::MeshRenderer>(engine::MeshShape::Plane, glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
        mesh->size = {20.0f, 1.0f, 20.0f};
        mesh->unlit = true;
    }
    // Radius 1 and opacity 0.5, so the darkest point on the 204 ground is 204 * 0.5 = 102.
    engine::BlobShadow* shadow_at(glm::vec3 p) {
        auto* o = w->create("Child");
        o->transform().set_position(p);
        return o->add_component<engine::BlobShadow>(1.0f, 0.5f);
    }
    // The frame runs first, so that changes made since the last capture have gone through an
    // update before the picture is drawn.
    engine::Bitmap capture() {
        w.frame();
        return shots_->capture(w.world(), W, H);
    }
    // The red level on screen where the ground point `p` is seen.
    int red_at(const engine::Bitmap& b, glm::vec3 p) const {
        // The size given here must be the captured one, or the point would land on another pixel.
        // Ground and shadow are both grey, so one channel is enough.
        const glm::vec3 s = camera->world_to_screen(p, {float(W), float(H)});
        return b.pixel(int(s.x), int(s.y))[0];
    }

    engine::Camera* camera = nullptr;
};

TEST_F(RenderBlobShadow, DarkInTheMiddleSoftToTheRimAndNothingBeyond) {
    shadow_at({0.0f, 0.0f, 0.0f});
    const engine::Bitmap b = capture();
    // Three units out, well clear of the disc of radius 1, so this is the bare ground the other
    // levels are compared with.
    const int ground = red_at(b, {3.0f, 0.0f, 0.0f});
    const int middle = red_at(b, {0.0f, 0.0f, 0.0f}), rim = red_at(b, {0.8f, 0.0f, 0.0f});
    EXPECT_NEAR(ground, 204, 3);
    EXPECT_NEAR(middle, 102, 6) << "half dark in the middle";
    EXPECT_GT(rim, middle + 20) << "lighter towards the rim";
    EXPECT_LT(rim, ground - 5);
    EXPECT_NEAR(red_at(b, {1.1f, 0.0f, 0.0f}), ground, 2) << "past the rim";
    // The point (0.9, 0.9) is about 1.27 from the centre: outside the circle, yet inside the 2 by
    // 2 square around it. A shadow drawn as a plain square would darken it.
    EXPECT_NEAR(red_at(b, {0.9f, 0.0f, 0.9f}), ground, 2) << "the square's corner";
}

TEST_F(RenderBlobShadow, RisingFadesDisabledOrInactiveDrawsNothing) {
    engine::BlobShadow* rising = shadow_at({-2.0f, 0.0f, 0.0f});
    engine::BlobShadow* off = shadow_at({2.0f, 0.0f, 0.0f});
    engine::BlobShadow* gone = shadow_at({0.0f, 0.0f, 2.0f});
    // Taken while all three shadows are on, as the level the risen one is compared with.
    const int resting = red_at(capture(), {-2.0f, 0.0f, 0.0f});
    rising->transform().set_position({-2.0f, 3.0f, 0.0f});
    off->set_enabled(false);
    gone->game_object().set_active(false);
    const engine::Bitmap b = capture();
    // More than two units from each of the three shadows, so none of them reaches it.
    const int ground = red_at(b, {0.0f, 0.0f, -2.0f});
    EXPECT_GT(red_at(b, {-2.0f, 0.0f, 0.0f}), resting + 20) << "fainter in the air";
    EXPECT_LT(red_at(b, {-2.0f, 0.0f, 0.0f}), ground - 20) << "but still there";
    EXPECT_NEAR(red_at(b, {2.0f, 0.0f, 0.0f}), ground, 2);
    EXPECT_NEAR(red_at(b, {0.0f, 0.0f, 2.0f}), ground, 2);
}

TEST_F(RenderBlobShadow, HiddenByWhatStandsInFrontAndCoveredByWhatIsDrawnOnTheGroundAfter) {
    shadow_at({0.0f, 0.0f, 0.0f});
    // A blue card on the way from the camera to the disc's middle.
    auto* card = w->create("Card");
    // The sight line from (0, 5, -5) to the origin passes through (0, 1.5, -1.5), so the card
    // covers the very pixel where the shadow is darkest.
    card->transform().set_position({0.0f, 1.5f, -1.5f});
    auto* blue = card->add_component<engine::MeshRenderer>(engine::MeshShape::Box, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    blue->size = {0.6f, 0.6f, 0.1f};
    blue->unlit = true;
    // A see-through red spot painted on the ground under the disc, like a pitch's centre spot.
    auto* spot = w->create("Spot");
    spot->transform().set_position({0.5f, 0.03f, 0.0f});
    auto* red = spot->add_component<engine::MeshRenderer>(engine::MeshShape::Plane, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    red->size = {0.4f, 1.0f, 0.4f};
    red->unlit = true;
    const engine::Bitmap b = capture();
    const glm::vec3 s = camera->world_to_screen({0.0f, 0.0f, 0.0f}, {float(W), float(H)});
    const auto* in_front = b.pixel(int(s.x), int(s.y));
    // Half-opaque black over the card would bring its blue down to about 128, so exactly 255
    // proves that the depth test held the shadow back.
    EXPECT_EQ(in_front[2], 255) << "the card shows whole, the shadow behind it is not drawn over it";
    EXPECT_EQ(in_front[0], 0);
    // The card does not cover this point: the sight line crosses its plane at x = 0.35, just past
    // its half width of 0.3.
    const glm::vec3 on_spot = camera->world_to_screen({0.5f, 0.03f, 0.0f}, {float(W), float(H)});
    const auto* p = b.pixel(int(on_spot.x), int(on_spot.y));
    // The shadow darkens red and green alike, so the gap comes from the spot, whose half-opaque
    // red adds about 128 to red and nothing to green. Had the depth test rejected the spot, the
    // two would be equal.
    EXPECT_GT(p[0], p[1] + 60) << "the spot still shows: the shadow wrote no depth";
}

}  // namespace
