#pragma once
// What the UI hands the renderer, for tests that check how letters and pictures are drawn.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_list.h"

namespace test {

// The screen canvases as the renderer is handed them: every text and every drawn picture, with its
// frame.
struct DrawnUi : engine::ScreenDrawSink {
    struct Words {
        std::string text;
        glm::vec2 min, right, down;
    };
    std::vector<Words> texts;
    std::vector<engine::ScreenQuad> quads;
    explicit DrawnUi(engine::World& world) { engine::draw_ui_graphics(world, *this); }
    bool sprite_size(const engine::Sprite& s, glm::ivec2& size) override {
        size = {s.width, s.height};
        return s.width > 0;
    }
    void quad(const engine::ScreenQuad& q) override { quads.push_back(q); }
    void text(const engine::ScreenText& t) override { texts.push_back({std::string(t.text), t.min, t.right, t.down}); }
    void masked_quad(const engine::ScreenMaskedQuad&) override {}

    static bool upright(glm::vec2 right, glm::vec2 down) {
        return right.x > 0.0f && down.y > 0.0f && std::abs(right.y) < 1e-3f && std::abs(down.x) < 1e-3f;
    }
    // Letters and pictures read the right way up: none of them is turned or mirrored.
    void expect_all_upright(const char* when) const {
        for (const auto& t : texts) EXPECT_TRUE(upright(t.right, t.down)) << when << ": \"" << t.text << "\" is turned";
        for (const auto& q : quads)
            EXPECT_TRUE(upright(glm::vec2(q.right), glm::vec2(q.down))) << when << ": a picture is turned";
    }
    bool shows_text_in(const std::string& text, const engine::Rect& r) const {
        for (const auto& t : texts)
            if (t.text == text && r.contains(t.min)) return true;
        return false;
    }
};

}  // namespace test
