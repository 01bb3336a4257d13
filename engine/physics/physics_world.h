#pragma once
// The physics service: keeps the enabled colliders, finds overlapping pairs once a frame
// (FramePhase::Contacts) and calls the listeners' enter and exit, answers ray and point queries,
// moves capsules against solid colliders, and turns pointer presses into press/release calls
// (FramePhase::PointerEvents).
//
// Pairs: two colliders on the same object never pair. A 3D pair with at least one trigger gives
// trigger calls; two solids within `contact_offset` of each other give collision calls. 2D pairs give
// trigger calls only, and need at least one trigger. Of a new pair, the older collider's object hears
// the enter first; if that call ends the pair, the other side hears neither enter nor exit.
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/pointer_presses.h"
#include "engine/physics/query_grid.h"
#include "engine/physics/sweep_and_prune.h"

namespace engine {

class CapsuleCollider;

// What a query makes of triggers: passes over them, hits them, or (Sight) passes over all but those
// that block sight.
enum class TriggerQuery { Ignore, Collide, Sight };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

struct MoveResult {
    glm::vec3 moved{0.0f};  // the displacement actually applied
    bool grounded = false;  // stood on something (contact normal within 45 degrees of up)
    bool side = false;      // pushed sideways by a wall
    bool above = false;     // hit a ceiling
    std::vector<Collision> hits;  // each solid touched, once; normals point towards the capsule
};

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Solids this close count as touching, so a body resting on the ground keeps its contact.
    float contact_offset = 0.01f;

    // Nearest collider the ray enters; rays starting inside a collider do not hit it.
    std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::max(),
                                      TriggerQuery triggers = TriggerQuery::Collide);

    // For a burst of rays between which nothing moves (a camera feeling its way round the walls):
    // while one lives, raycasts take the colliders as they stood when it was made instead of
    // checking every collider's transform again for each ray.
    class ShapesHeld {
    public:
        explicit ShapesHeld(PhysicsWorld& physics);
        ~ShapesHeld();
        ShapesHeld(const ShapesHeld&) = delete;
        ShapesHeld& operator=(const ShapesHeld&) = delete;

    private:
        PhysicsWorld& physics_;
    };

    // 2D colliders containing the world point, top-most first: the lowest world z, and between equal
    // z the one later in hierarchy order.
    Collider2D* overlap_point(glm::vec2 world_point);
    std::vector<Collider2D*> overlap_point_all(glm::vec2 world_point);
    // The top-most 2D collider where the ray crosses each collider's own z plane.
    Collider2D* pick_2d(const Ray& ray);

    // Moves the capsule's object by `displacement`, stopping at solid colliders and sliding along
    // them. Substeps (up to 64 of half the radius each) keep thin walls from being skipped.
    // Solid-collision calls for new contacts come at the next contacts phase, on both sides.
    // A capsule that is not active and enabled moves freely. The other colliders are looked up where
    // they stood at the frame's first query (0.5 units of leeway), then tested where they stand now.
    MoveResult move_capsule(CapsuleCollider& capsule, glm::vec3 displacement);

    // The contacts phase; World runs it, tests and benchmarks may call it directly.
    void step_contacts();

    std::size_t collider_count() const { return colliders_.size() + colliders_2d_.size(); }
    std::size_t pair_count() const { return pairs_.size(); }

    // Registration, called by the colliders themselves.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Collider2D& c);
    void remove(Collider2D& c);

private:
    enum class PairKind { Trigger, Collision, Trigger2D };
    struct Pair {
        Component* a = nullptr;  // registered colliders: removal erases their pairs first
        Component* b = nullptr;
        PairKind kind = PairKind::Trigger;
        bool told_a = false, told_b = false;
        std::uint64_t seen = 0;
        Penetration contact;  // normal from b towards a
    };
    struct MovedContact {
        Collider* mover;
        Collider* other;
        Penetration contact;  // normal from other towards mover
    };

    // The last exact test of a candidate pair, kept while neither shape changes.
    struct PairTest {
        std::uint64_t first = 0, second = 0;  // the two slots' shape stamps, in the order tested
        float margin = 0.0f;
        std::optional<Penetration> result;
        std::uint64_t seen = 0;
    };

    static std::uint64_t key(std::uint32_t x, std::uint32_t y);
    std::optional<Penetration> pair_test(int i, int j, float margin);
    void forget_old_tests();
    void refresh_shapes();
    void refresh_shapes_once_per_frame();
    void refresh_shapes_2d();
    void touch(Component* a, std::uint32_t id_a, Component* b, std::uint32_t id_b, PairKind kind,
               Penetration contact);
    void remove_pairs_of(Component* c);
    void tell_enter(std::uint64_t k);
    void tell_exit(const Pair& pair);
    void tell(const Pair& pair, bool side_a, bool enter);

    World& world_;
    int contacts_hook_ = 0;
    int pointer_hook_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Collider2D*> colliders_2d_;
    std::vector<Shape3D> shapes_;
    std::vector<Aabb> shape_bounds_;  // of shapes_ as refresh_shapes took them
    // The collider's shape stamp when its slot in shapes_ and shape_bounds_ was taken; 0 when the
    // slot holds something else (a capsule moved this frame) and must be taken again.
    std::vector<std::uint64_t> shape_stamps_;
    QueryGrid grid_;  // shape_bounds_ filed for the queries
    std::vector<int> near_;  // a query's scratch
    std::uint64_t filed_version_ = ~std::uint64_t{0};
    std::vector<Shape2D> shapes_2d_;
    std::vector<float> z_2d_;
    std::vector<Aabb> bounds_;
    std::vector<std::pair<int, int>> candidates_;
    SweepAndPrune broad_3d_, broad_2d_;
    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::unordered_map<std::uint64_t, PairTest> tests_;
    std::vector<std::uint64_t> contact_stamps_;  // shape_stamps_ as the last contacts phase saw them
    std::vector<MovedContact> moved_contacts_;
    std::vector<int> move_solids_, move_touched_;  // move_capsule's scratch, kept so a move allocates nothing
    std::vector<std::uint64_t> entered_;
    std::vector<Pair> exited_;
    std::uint64_t stamp_ = 0;
    std::uint64_t registry_version_ = 0, shapes_version_ = 0;
    long long shapes_frame_ = -1;
    int shapes_held_ = 0;  // ShapesHeld alive
    PointerPresses presses_;
};

}  // namespace engine
