/*
 * Runs a small press, motion and release state machine over the pointer, driven by process() from
 * a phase hook. press() picks the targets, and the later steps keep sending to them even when the
 * pointer has moved elsewhere; only click and drop look again at what lies beneath. Handlers get a
 * PointerEvent built from the state at that moment.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/ui_query.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {
    hook_ = world_.add_phase_hook(FramePhase::PointerEvents, [this] { process(); });
    layout_hook_ = world_.add_phase_hook(FramePhase::Animation, [this] { sync_ui_layout(world_); });
}

EventSystem::~EventSystem() {
    world_.remove_phase_hook(hook_);
    world_.remove_phase_hook(layout_hook_);
}

std::vector<GameObject*> EventSystem::raycast_all(glm::vec2 screen_point) const {
    return engine::raycast_all(world_, screen_point);
}

PointerEvent EventSystem::make_event(glm::vec2 position) const {
    PointerEvent e;
    e.position = position;
    e.delta = delta_;
    e.press_position = press_position_;
    e.pressed = pressed_;
    if (dragging_) e.dragged = dragged_;
    e.dragging = dragging_;
    return e;
}

void EventSystem::process() {
    // Hit tests below rely on current rectangles, so layout comes first.
    sync_ui_layout(world_);
    const Input& input = world_.service<Input>();
    const glm::vec2 position = input.pointer_position();
    delta_ = position - last_position_;
    last_position_ = position;
    // Capture only blocks new presses; one already under way still gets its motion and release.
    if (input.pointer_down() && !input.pointer_captured()) {
        if (pressing_) release(position);  // a release we never saw
        press(position);
    }
    // Motion runs before release, so movement in the final frame can still start a drag and cancel
    // the click. A down and up within one frame passes through all three steps.
    if (pressing_) motion(position);
    if (input.pointer_up() && pressing_) release(position);
}

void EventSystem::press(glm::vec2 position) {
    pressing_ = true;
    dragging_ = false;
    click_possible_ = true;
    press_position_ = position;
    // Movement made before the press must not be reported as part of it.
    delta_ = glm::vec2(0.0f);
    GameObject* hit = raycast_top(world_, position);
    GameObject* down = handler_object<PointerDownHandler>(hit);
    GameObject* click = handler_object<PointerClickHandler>(hit);
    // With no down handler the click handler's object counts as pressed, and so receives the
    // pointer up.
    pressed_ = down ? down : click;
    click_target_ = click;
    dragged_ = handler_object<DragHandler>(hit);
    PointerEvent e = make_event(position);
    e.hit = hit;
    call_handlers<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.on_pointer_down(e); });
}

void EventSystem::motion(glm::vec2 position) {
    bool began = false;
    if (!dragging_ && dragged_ && glm::distance(position, press_position_) >= drag_threshold) {
        dragging_ = true;
        // Cancelled for the rest of this press, even if the pointer returns to where it started.
        // At the default threshold of 5, a move of (3, 4) is just enough.
        click_possible_ = false;
        began = true;
        const PointerEvent e = make_event(position);
        call_handlers<BeginDragHandler>(dragged_.get(), [&](BeginDragHandler& h) { h.on_begin_drag(e); });
    }
    // The frame that begins a drag also sends a drag step, even if the pointer did not move in it.
    if (dragging_ && (began || delta_ != glm::vec2(0.0f))) {
        const PointerEvent e = make_event(position);
        call_handlers<DragHandler>(dragged_.get(), [&](DragHandler& h) { h.on_drag(e); });
    }
}

void EventSystem::release(glm::vec2 position) {
    GameObject* hit = raycast_top(world_, position);
    PointerEvent e = make_event(position);
    e.hit = hit;
    call_handlers<PointerUpHandler>(pressed_.get(), [&](PointerUpHandler& h) { h.on_pointer_up(e); });
    // Compares the handlers found, not the raw hits, so releasing over a different child of the
    // same clickable object still clicks.
    if (click_possible_ && click_target_ && handler_object<PointerClickHandler>(hit) == click_target_.get())
        call_handlers<PointerClickHandler>(click_target_.get(), [&](PointerClickHandler& h) { h.on_pointer_click(e); });
    if (dragging_) {
        call_handlers<DropHandler>(handler_object<DropHandler>(hit), [&](DropHandler& h) { h.on_drop(e); });
        call_handlers<EndDragHandler>(dragged_.get(), [&](EndDragHandler& h) { h.on_end_drag(e); });
    }
    // Cleared after the calls above, so handlers still see the press and drag as active.
    pressing_ = false;
    dragging_ = false;
    click_possible_ = false;
    pressed_.reset();
    click_target_.reset();
    dragged_.reset();
}

}  // namespace engine
