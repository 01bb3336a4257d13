#pragma once
// A classroom with what a mini-game panel expects around it: the controller object named
// "MainGameMaganer" with a stand-in scene (no level set, so its queues are empty), the
// "SoundManager", a transcript, and a canvas holding the classroom panel POSPANEL and the
// controller's cross (hidden, letting drops through as the school's does). open() places a panel as
// the dispatch does.
#include <variant>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound_manager.h"
#include "game/core/transcript.h"
#include "game/core/ui_kit.h"
#include "game/school/main_game_maganer.h"
#include "tests/game/activity/school_stand_in.h"
#include "tests/support/test_world.h"

namespace test {

struct Classroom {
    TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    engine::GameObject* pospanel = nullptr;
    engine::Ref<engine::Image> cross;

    engine::World* operator->() { return &w.world(); }

    Classroom() {
        w->create("SoundManager")->add_component<game::SoundManager>();
        stand_in_school(w.world());
        engine::GameObject* canvas = w->create("Canvas");
        canvas->add_component<engine::Canvas>();
        pospanel = w->create("POSPANEL", canvas);
        pospanel->add_component<engine::RectTransform>()->set_size({1000.0f, 560.0f});
        cross = game::ui_kit::add_image(w.world(), "Cross", canvas, {260.0f, 260.0f}, {}, glm::vec4(1.0f));
        cross->raycast_target = false;
        cross->game_object().set_active(false);
        game::MainGameMaganer::find(w.world())->cross = cross;
        w.frame();
    }

    engine::GameObject* open(const engine::Prefab& template_) {
        const glm::vec3 at = pospanel->transform().position();
        engine::GameObject* go = w->instantiate(template_, at, glm::quat(1, 0, 0, 0));
        go->set_parent(pospanel, false);
        go->transform().set_position(at);
        return go;
    }

    // A finger on the button's centre: down this frame, up on the next (the click lands then).
    void tap(const engine::Button* button) {
        const glm::vec2 c = button->game_object().get_component<engine::RectTransform>()->screen_rect().center();
        w->service<engine::Input>().tap(c);
        w.frames(2);
    }

    bool cross_shown() const { return cross && cross->game_object().active_self(); }

    std::size_t completions_by(const char* by) const {
        std::size_t n = 0;
        for (const auto* e : transcript.all("complete")) n += e->text("by") == by;
        return n;
    }
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        for (const auto* e : transcript.all("sound")) out.push_back(e->text("cue"));
        return out;
    }
};

// Screen rectangles: one wholly inside another; two that share some area.
inline bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
           inner.max().y <= outer.max().y;
}
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The verdict a judged move recorded: its "ok" field, false when it has none.
inline bool ok_of(const game::TranscriptEvent& e) {
    const game::TranscriptValue* v = e.field("ok");
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

}  // namespace test
