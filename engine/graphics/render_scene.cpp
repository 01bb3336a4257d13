/*
 * Joins and leaves drawables on five lists, where leaving costs constant time: an item stores its
 * scene and its index, so removal blanks that entry and counts a hole instead of shifting the
 * rest. Reading a list squeezes the holes out and renumbers the survivors first. The component
 * hooks and destructors leave through the stored scene pointer, which the scene's own destructor
 * clears, so either side can be destroyed first.
 */
#include "engine/graphics/render_scene.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
// Below this many holes a list is left as it is until it is read.
constexpr std::size_t min_holes_to_compact = 64;
}  // namespace

// With 65 holes, a list of 100 entries is compacted (130 > 100) and one of 200 is not (130 < 200).
// This comes before the slot is taken, because compacting changes the list's size.
template <class E, class T>
void RenderScene::add(List<E>& list, T& item) {
    if (item.draw_scene_ == this) return;
    // An item has room for one scene and one slot, so it leaves the old list before both are
    // overwritten.
    if (item.draw_scene_) item.draw_scene_->remove(item);
    // Joining may move the list anyway: the entries that left go first once they are most of it.
    if (list.holes > min_holes_to_compact && list.holes * 2 > list.entries.size()) compact(list);
    item.draw_scene_ = this;
    item.draw_slot_ = list.entries.size();
    list.entries.push_back(E{&item, {}});
}

template <class E, class T>
void RenderScene::remove(List<E>& list, T& item) {
    if (item.draw_scene_ != this) return;
    // The entry stays in place, so every other item's slot remains valid; code walking the list at
    // this moment can meet the null.
    list.entries[item.draw_slot_].item = nullptr;
    ++list.holes;
    item.draw_scene_ = nullptr;
}

template <class E>
std::vector<E>& RenderScene::compact(List<E>& list) {
    if (!list.holes) return list.entries;
    std::erase_if(list.entries, [](const E& e) { return e.item == nullptr; });
    // Erasing moves later entries down: if slot 1 of 0, 1, 2 left, the item at 2 now sits at 1.
    // With its old slot, a later remove would blank another entry or index past the end.
    for (std::size_t i = 0; i < list.entries.size(); ++i) list.entries[i].item->draw_slot_ = i;
    list.holes = 0;
    return list.entries;
}

void RenderScene::add(MeshRenderer& m) { add(meshes_, m); }
void RenderScene::add(BlobShadow& s) { add(shadows_, s); }
void RenderScene::add(WorldLabel& l) { add(labels_, l); }
void RenderScene::add(DirectionalLight& l) { add(lights_, l); }
void RenderScene::add(ParticleSet& p) { add(particles_, p); }
void RenderScene::remove(MeshRenderer& m) { remove(meshes_, m); }
void RenderScene::remove(BlobShadow& s) { remove(shadows_, s); }
void RenderScene::remove(WorldLabel& l) { remove(labels_, l); }
void RenderScene::remove(DirectionalLight& l) { remove(lights_, l); }
void RenderScene::remove(ParticleSet& p) { remove(particles_, p); }
std::vector<RenderScene::MeshEntry>& RenderScene::meshes() { return compact(meshes_); }
std::vector<RenderScene::ShadowEntry>& RenderScene::shadows() { return compact(shadows_); }
std::vector<RenderScene::LabelEntry>& RenderScene::labels() { return compact(labels_); }
std::vector<RenderScene::LightEntry>& RenderScene::lights() { return compact(lights_); }
std::vector<RenderScene::ParticlesEntry>& RenderScene::particles() { return compact(particles_); }

std::size_t RenderScene::held() const {
    return meshes_.entries.size() + shadows_.entries.size() + labels_.entries.size() + lights_.entries.size() +
           particles_.entries.size();
}

RenderScene::~RenderScene() {
    const auto let_go = [](auto& entries) {
        for (auto& e : entries)
            if (e.item) e.item->draw_scene_ = nullptr;
    };
    let_go(meshes_.entries);
    let_go(shadows_.entries);
    let_go(labels_.entries);
    let_go(lights_.entries);
    let_go(particles_.entries);
}

// Components join while enabled on an active object, and leave however that ends.
void MeshRenderer::on_enable() { world().service<RenderScene>().add(*this); }
// Goes by the stored pointer, so it leaves the list it is really on.
void MeshRenderer::on_disable() {
    if (draw_scene_) draw_scene_->remove(*this);
}
// After on_disable the pointer is already null, so the hole is counted once.
MeshRenderer::~MeshRenderer() {
    if (draw_scene_) draw_scene_->remove(*this);
}

void WorldLabel::on_enable() { world().service<RenderScene>().add(*this); }
void WorldLabel::on_disable() {
    if (draw_scene_) draw_scene_->remove(*this);
}
WorldLabel::~WorldLabel() {
    if (draw_scene_) draw_scene_->remove(*this);
}

void DirectionalLight::on_enable() { world().service<RenderScene>().add(*this); }
void DirectionalLight::on_disable() {
    if (draw_scene_) draw_scene_->remove(*this);
}
DirectionalLight::~DirectionalLight() {
    if (draw_scene_) draw_scene_->remove(*this);
}

// The particle system joins and leaves for its set; the set only makes sure it leaves.
ParticleSet::~ParticleSet() {
    if (draw_scene_) draw_scene_->remove(*this);
}

void BlobShadow::on_enable() { world().service<RenderScene>().add(*this); }
void BlobShadow::on_disable() {
    if (draw_scene_) draw_scene_->remove(*this);
}
BlobShadow::~BlobShadow() {
    if (draw_scene_) draw_scene_->remove(*this);
}

}  // namespace engine
