#pragma once
// The build list (index 0, 1, 2, ...) and scenes by name. A scene is a builder function that creates
// its objects in the world. Loads take effect at the start of the next frame: the old scene's objects
// are destroyed (survivors kept) and the new scene is built.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

// An asynchronous load: progress rises to 0.9 and is held there until activation is allowed;
// then the scene is switched in on the next frame and the operation is done with progress 1.
class SceneLoad : public AsyncOperation {
public:
    float progress() const { return progress_; }
    bool is_done() const override { return done_; }
    bool allow_scene_activation = true;

private:
    friend class SceneManager;
    int index_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Appends to the build list; returns the scene's index.
    int add(std::string name, SceneBuilder builder);
    // A scene outside the build list, loaded by name only.
    void add_named(std::string name, SceneBuilder builder);
    int count() const { return static_cast<int>(build_list_.size()); }

    // No such scene is a programmer error (engine::expect): release builds stay in the scene they
    // are in (an asynchronous load is done at once).
    void load(int index);
    void load(const std::string& name);
    std::shared_ptr<SceneLoad> load_async(int index);
    // Seconds of unscaled time an asynchronous load takes to reach 0.9.
    float async_load_seconds = 0.5f;

    int active_index() const { return active_index_; }  // -1 for a scene outside the build list
    const std::string& active_name() const { return active_name_; }
    bool has_pending() const { return pending_.has_value(); }

    // Listeners told after a scene has been built (the transcript, for instance).
    using SceneListener = std::function<void(int index, const std::string& name)>;
    void on_scene_started(SceneListener listener) { listeners_.push_back(std::move(listener)); }

private:
    friend class World;
    struct Entry {
        std::string name;
        SceneBuilder builder;
        int index;
    };
    const Entry* entry(int index) const;
    const Entry* entry(const std::string& name) const;
    // Frame phase 2: applies a pending load, advances an asynchronous one.
    void apply_pending(float unscaled_step);
    void switch_to(const Entry& e);

    World& world_;
    std::vector<Entry> build_list_;
    std::vector<Entry> named_;
    std::optional<Entry> pending_;
    std::shared_ptr<SceneLoad> async_;
    int active_index_ = -1;
    std::string active_name_;
    std::vector<SceneListener> listeners_;
};

}  // namespace engine
