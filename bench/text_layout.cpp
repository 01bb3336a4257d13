// Text on the CPU for one frame of a busy screen: 40 labels mixing words, emoji and
// zero-width-joiner sequences. Laid out from scratch (what a frame would cost without the
// renderer's layout cache, shaped lines cached), shaped from scratch (every line new to the
// shaper), and fetched from the layout cache (what the renderer pays for texts that did not change).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/frame_budget.h"
#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_layout_cache.h"
#include "engine/render/utf8.h"

namespace {

std::vector<std::string> labels() {
    const char* pictures[] = {"\U0001F34E", "\U0001F9D1\u200D\U0001F373", "\U0001F469\U0001F3FD\u200D\U0001F692",
                              "\U0001F9D1\u200D\u2695\uFE0F", "\u2B50"};
    std::vector<std::string> out;
    for (int i = 0; i < 40; ++i)
        out.push_back("Count the apples " + std::string(pictures[i % 5]) + " " + std::to_string(i) + " and more");
    return out;
}

engine::TextStyle style() {
    engine::TextStyle s;
    s.pixel_size = 28.0f;
    s.align = engine::TextAlign::Center;
    s.vertical_align = engine::TextVerticalAlign::Middle;
    return s;
}

void BM_LayoutFortyLabels(benchmark::State& state) {
    auto& fonts = engine::FontLibrary::shared();
    const auto texts = labels();
    for (const auto& t : texts) engine::layout_text(fonts, t, style(), {300.0f, 60.0f});  // glyphs rasterised once
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(engine::layout_text(fonts, t, style(), {300.0f, 60.0f}));
}
BENCHMARK(BM_LayoutFortyLabels)->Unit(benchmark::kMicrosecond);

void BM_ShapeFortyNewLines(benchmark::State& state) {
    auto& shaper = engine::FontLibrary::shared().shaper();
    const auto texts = labels();
    long n = 0;
    for (auto _ : state)
        for (const auto& t : texts) {
            const auto cps = engine::decode_utf8(t + std::to_string(n++));  // never seen before
            benchmark::DoNotOptimize(shaper.shape({cps.data(), cps.size()}, engine::FontStyle::Regular).size());
        }
}
BENCHMARK(BM_ShapeFortyNewLines)->Unit(benchmark::kMicrosecond);

void BM_CachedFortyLabels(benchmark::State& state) {
    engine::TextLayoutCache cache(engine::FontLibrary::shared());
    const auto texts = labels();
    for (auto _ : state) {
        for (const auto& t : texts) benchmark::DoNotOptimize(cache.get(t, style(), {300.0f, 60.0f}).glyphs.size());
        cache.end_frame();
    }
}
BENCHMARK(BM_CachedFortyLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
