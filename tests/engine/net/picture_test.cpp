#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/picture_decode.h"
#include "engine/net/picture_loader.h"
#include "engine/net/web_requests.h"
#include "tests/engine/net/local_server.h"

namespace {

using nettest::LocalServer;
using nettest::make_png;
using nettest::pump;

TEST(DecodePicture, GivesRgbaPixelsTopRowFirst) {
    auto p = engine::decode_picture(make_png(3, 2));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.sprite->width, 3);
    EXPECT_EQ(p.sprite->height, 2);
    ASSERT_TRUE(p.sprite->has_pixels());
    const auto& px = *p.sprite->rgba;
    ASSERT_EQ(px.size(), 3u * 2u * 4u);
    const std::size_t at = (1 * 3 + 2) * 4;  // x = 2, y = 1
    EXPECT_EQ(std::vector<unsigned>(px.begin() + at, px.begin() + at + 4), (std::vector<unsigned>{20, 20, 7, 255}));
}

struct BadPicture {
    const char* name;
    std::string bytes;
    int max_side;
    const char* message;
};

void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.name; }

std::string zero_width_png() {
    std::string png = make_png(3, 2);
    for (int i = 16; i < 20; ++i) png[static_cast<std::size_t>(i)] = 0;  // IHDR width
    return png;
}

class DecodePictureRejects : public ::testing::TestWithParam<BadPicture> {};

TEST_P(DecodePictureRejects, WithAReason) {
    const BadPicture& c = GetParam();
    auto p = engine::decode_picture(c.bytes, c.max_side);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find(c.message), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    DecodePicture, DecodePictureRejects,
    ::testing::Values(BadPicture{"empty", "", 4096, "no data"},
                      BadPicture{"text", "<html>not found</html>", 4096, "not a picture"},
                      BadPicture{"truncated_png", make_png(16, 16).substr(0, 40), 4096, "picture"},
                      BadPicture{"zero_width", zero_width_png(), 4096, "not a picture"},
                      BadPicture{"wider_than_limit", make_png(4097, 1), 4096, "too large: 4097x1"},
                      BadPicture{"taller_than_custom_limit", make_png(3, 2), 1, "too large: 3x2 (max 1x1)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Outcome {
    std::vector<std::string> calls;
    engine::SpriteRef assigned;
    std::string error;
};

std::shared_ptr<const engine::WebRequest> load_into(engine::PictureLoader& loader, const std::string& url,
                                                    Outcome& out) {
    return loader.load(
        url,
        [&out](engine::SpriteRef s) {
            out.calls.push_back("assign");
            out.assigned = std::move(s);
        },
        [&out](bool ok, const std::string& error) {
            out.calls.push_back(ok ? "ok" : "failed");
            out.error = error;
        });
}

TEST(PictureLoader, AssignsTheDecodedSpriteThenCompletesAndCachesIt) {
    LocalServer server;
    test::TestWorld w;
    auto& loader = w->service<engine::PictureLoader>();
    Outcome first;
    auto req = load_into(loader, server.url("/picture.png"), first);
    ASSERT_TRUE(pump(w, *req));
    EXPECT_EQ(first.calls, (std::vector<std::string>{"assign", "ok"}));
    ASSERT_NE(first.assigned, nullptr);
    EXPECT_EQ(first.assigned->width, 3);
    EXPECT_EQ(first.assigned->height, 2);
    EXPECT_EQ(req->picture(), first.assigned);

    // A second load of the same address comes from memory, but still only after a frame.
    Outcome second;
    auto cached = load_into(loader, server.url("/picture.png"), second);
    EXPECT_TRUE(second.calls.empty());
    w.frame();
    EXPECT_TRUE(cached->is_done());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"assign", "ok"}));
    EXPECT_EQ(second.assigned, first.assigned);
    EXPECT_EQ(server.picture_hits.load(), 1);
}

TEST(PictureLoader, FailuresCompleteWithAnErrorAndAssignNothing) {
    LocalServer server;
    test::TestWorld w;
    engine::LogCapture log;
    auto& loader = w->service<engine::PictureLoader>();
    Outcome garbage, missing, scheme, capped;
    auto a = load_into(loader, server.url("/garbage.png"), garbage);
    auto b = load_into(loader, server.url("/missing"), missing);
    auto c = load_into(loader, "file:///tmp/picture.png", scheme);
    loader.options().max_body_bytes = 16;
    auto d = load_into(loader, server.url("/picture.png"), capped);
    for (auto* r : {a.get(), b.get(), c.get(), d.get()}) ASSERT_TRUE(pump(w, *r));

    EXPECT_EQ(garbage.calls, std::vector<std::string>{"failed"});
    EXPECT_NE(garbage.error.find("not a picture"), std::string::npos) << garbage.error;
    EXPECT_EQ(missing.error, "http 404");
    EXPECT_NE(scheme.error.find("not http/https"), std::string::npos) << scheme.error;
    EXPECT_NE(capped.error.find("too large"), std::string::npos) << capped.error;
    for (auto* o : {&garbage, &missing, &scheme, &capped}) EXPECT_EQ(o->assigned, nullptr);
    EXPECT_EQ(loader.cache_size(), 0u);
}

}  // namespace
