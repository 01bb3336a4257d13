#pragma once
// The world's drawable objects as the renderer sees them: every enabled MeshRenderer, BlobShadow,
// WorldLabel and DirectionalLight on an active object, and the particles of every such particle
// system, is on the list while it stays so (it joins in on_enable and leaves in on_disable), so a
// frame walks these lists and not the world. Each entry carries what
// the renderer worked out from it last time (a mesh's matrices, a shadow's disc) and the inputs
// that came from (the transform's world version and the component's own values), so only changed entries are
// worked out again. Lists keep the order in which objects joined. A list drops the entries that left
// when it is read, and also when one joins while more than half of it has left, so a world that is
// never drawn (headless) does not keep every object it ever showed. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particles.h"

namespace engine {

// A mesh's instance data as the renderer last made it.
struct MeshDrawCache {
    bool fresh = true;  // nothing worked out yet
    std::uint64_t world_version = 0;
    glm::vec3 local_centre{0.0f}, size{0.0f};  // the MeshRenderer's offset and size it was made from
    float model[16] = {};
    float normal[9] = {};  // columns
    glm::vec3 centre{0.0f};  // of the bounding sphere, in the world
    float radius = 0.0f;
    bool drawable = false;  // false: a zero or broken scale draws nothing
};

struct ShadowDrawCache {
    bool fresh = true;
    std::uint64_t world_version = 0;
    float radius = 0.0f, opacity = 0.0f, ground = 0.0f, rest_height = 0.0f, fade_height = 0.0f;
    BlobShadowDisc disc;
};

class RenderScene : public Service {
public:
    template <class T, class Cache>
    struct Entry {
        T* item = nullptr;  // null: left since the last walk
        Cache cache;
    };
    struct NoCache {};
    using MeshEntry = Entry<MeshRenderer, MeshDrawCache>;
    using ShadowEntry = Entry<BlobShadow, ShadowDrawCache>;
    using LabelEntry = Entry<WorldLabel, NoCache>;
    using LightEntry = Entry<DirectionalLight, NoCache>;
    using ParticlesEntry = Entry<ParticleSet, NoCache>;

    RenderScene() = default;
    ~RenderScene() override;
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    // Joining again does nothing; an entry that leaves and joins again starts afresh.
    void add(MeshRenderer& m);
    void add(BlobShadow& s);
    void add(WorldLabel& l);
    void add(DirectionalLight& l);
    void add(ParticleSet& p);
    void remove(MeshRenderer& m);
    void remove(BlobShadow& s);
    void remove(WorldLabel& l);
    void remove(DirectionalLight& l);
    void remove(ParticleSet& p);

    // The lists, without the entries that left.
    std::vector<MeshEntry>& meshes();
    std::vector<ShadowEntry>& shadows();
    std::vector<LabelEntry>& labels();
    std::vector<LightEntry>& lights();
    std::vector<ParticlesEntry>& particles();
    // Entries kept in all the lists, those that left and are not dropped yet included.
    std::size_t held() const;

private:
    template <class E>
    struct List {
        std::vector<E> entries;
        std::size_t holes = 0;  // entries that left since the last compaction
    };
    template <class E, class T>
    void add(List<E>& list, T& item);
    template <class E, class T>
    void remove(List<E>& list, T& item);
    template <class E>
    std::vector<E>& compact(List<E>& list);

    List<MeshEntry> meshes_;
    List<ShadowEntry> shadows_;
    List<LabelEntry> labels_;
    List<LightEntry> lights_;
    List<ParticlesEntry> particles_;
};

}  // namespace engine
