/*
 * Scene changes are two-step: a load call only records a request, and apply_pending later carries
 * it out through switch_to. A direct load is held as a copy of its entry, an asynchronous one as a
 * shared operation whose progress advances on each call. A waiting direct load takes precedence
 * and drops the asynchronous one.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

int SceneManager::add(std::string name, SceneBuilder builder) {
    const int index = count();
    build_list_.push_back({std::move(name), std::move(builder), index});
    return index;
}

void SceneManager::add_named(std::string name, SceneBuilder builder) {
    named_.push_back({std::move(name), std::move(builder), -1});
}

const SceneManager::Entry* SceneManager::entry(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &build_list_[static_cast<std::size_t>(index)];
}

// The build list is searched first, so it wins over a named scene with the same name; among
// duplicates the earliest added wins.
const SceneManager::Entry* SceneManager::entry(const std::string& name) const {
    for (const auto& e : build_list_)
        if (e.name == name) return &e;
    for (const auto& e : named_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::load(int index) {
    const Entry* e = entry(index);
    if (!e) {
        programmer_error("no scene with build index " + std::to_string(index));
        return;
    }
    pending_ = *e;
}

void SceneManager::load(const std::string& name) {
    const Entry* e = entry(name);
    if (!e) {
        programmer_error("no scene named \"" + name + "\"");
        return;
    }
    pending_ = *e;
}

std::shared_ptr<SceneLoad> SceneManager::load_async(int index) {
    auto op = std::make_shared<SceneLoad>();
    if (!entry(index)) {
        programmer_error("no scene with build index " + std::to_string(index));
        // Marked done so that a sequence waiting on the operation resumes.
        op->done_ = true;
        return op;
    }
    op->index_ = index;
    async_ = op;
    return op;
}

void SceneManager::apply_pending(float unscaled_step) {
    if (async_ && !pending_) {
        SceneLoad& op = *async_;
        // With 0.5 seconds and a step of 0.1, each call adds 0.18, so about five calls reach 0.9;
        // a duration of zero or less gets there in one.
        const float rate = async_load_seconds > 0.0f ? 0.9f * unscaled_step / async_load_seconds : 0.9f;
        op.progress_ = std::min(0.9f, op.progress_ + rate);
        if (op.progress_ >= 0.9f && op.allow_scene_activation) {
            auto finished = async_;
            // Cleared before the switch so that an asynchronous load started by the scene's
            // builder is kept; `finished` keeps the operation alive meanwhile.
            async_.reset();
            switch_to(*entry(finished->index_));
            finished->progress_ = 1.0f;
            finished->done_ = true;
        }
        return;
    }
    if (!pending_) return;
    Entry e = std::move(*pending_);
    // Moving from the entry leaves the optional engaged, so it must be reset, and before the
    // switch, or a load requested by the builder would be lost.
    pending_.reset();
    async_.reset();
    switch_to(e);
}

void SceneManager::switch_to(const Entry& e) {
    world_.unload_scene_objects();
    active_index_ = e.index;
    active_name_ = e.name;
    if (e.builder) e.builder(world_);
    for (auto& l : listeners_) l(active_index_, active_name_);
}

}  // namespace engine
