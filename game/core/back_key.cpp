#include "game/core/back_key.h"

#include <algorithm>

#include "engine/input/input.h"

namespace game {

BackKey::BackKey(engine::World& world) : world_(world) {
    // The Input service is made first so that its sampling hook runs before this one: the key read
    // here is this frame's, and what is consumed here no component's update sees.
    auto& input = world.service<engine::Input>();
    hook_ = world.add_phase_hook(engine::FramePhase::Input, [this, &input] {
        if (input.back_pressed() && answer()) input.consume_key(engine::Key::Escape);
    });
}

BackKey::~BackKey() { world_.remove_phase_hook(hook_); }

int BackKey::add(int order, std::function<bool()> is_open, std::function<void()> close) {
    const int id = next_id_++;
    layers_.push_back({id, order, std::move(is_open), std::move(close)});
    return id;
}

void BackKey::remove(int id) {
    std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

bool BackKey::answer() {
    const Layer* top = nullptr;
    for (const Layer& l : layers_)
        if ((!top || l.order > top->order) && l.is_open && l.is_open()) top = &l;
    if (!top) return false;
    // A close may register or remove layers; run a copy.
    std::function<void()> close = top->close;
    if (close) close();
    return true;
}

void BackLayer::add(engine::World& world, int order, std::function<bool()> is_open, std::function<void()> close) {
    reset();
    world_ = &world;
    id_ = world.service<BackKey>().add(order, std::move(is_open), std::move(close));
}

void BackLayer::reset() {
    if (world_ && id_ != 0)
        if (auto* back = world_->find_service<BackKey>()) back->remove(id_);
    world_ = nullptr;
    id_ = 0;
}

}  // namespace game
