#pragma once
// The one back key (Escape, and the device's back key). What is on top answers it: every overlay
// that can cover the screens (the parental gate, an ad and its wait, the popup, the settings and
// rating panels) registers a layer with its draw order, and right after the input is sampled the
// open layer drawn highest closes and takes the key from everyone who reads it later that frame.
// When no layer is open the key is left to the scene's own screen, which reads
// engine::Input::back_pressed in its update: the menu steps back a panel (and only its root asks
// whether to quit), the school pauses, resumes or leaves a finished day.
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace game {

class BackKey : public engine::Service {
public:
    explicit BackKey(engine::World& world);
    ~BackKey() override;

    // A layer drawn at `order` (its canvas's sort order); `close` runs when the back key comes while
    // `is_open` says it is shown and no open layer is drawn above it. Returns an id for remove.
    int add(int order, std::function<bool()> is_open, std::function<void()> close);
    void remove(int id);

    // The open layer on top closes and takes the key; false when none is open.
    bool answer();

private:
    struct Layer {
        int id;
        int order;
        std::function<bool()> is_open;
        std::function<void()> close;
    };
    engine::World& world_;
    int hook_ = 0;
    int next_id_ = 1;
    std::vector<Layer> layers_;
};

// A layer kept by its owner (a component's field): removed when the owner goes. The closures should
// hold a Ref to the owner, since a destroyed component's memory lasts to the end of the frame.
class BackLayer {
public:
    BackLayer() = default;
    BackLayer(const BackLayer&) = delete;
    BackLayer& operator=(const BackLayer&) = delete;
    ~BackLayer() { reset(); }

    void add(engine::World& world, int order, std::function<bool()> is_open, std::function<void()> close);
    void reset();

private:
    engine::World* world_ = nullptr;
    int id_ = 0;
};

}  // namespace game
