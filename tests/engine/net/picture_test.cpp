/*
 * Tests the picture decoder on bytes built in memory, and the picture loader on downloads from a
 * LocalServer. The decoder tests compare sizes, pixels and error texts, with tables of PNG layouts
 * and of bad input driving the parameterised ones. The loader tests start loads through
 * load_into(), which records the callbacks and their order in an Outcome, and step frames with
 * pump() until the requests are done. The server's hit counters then tell a cached picture from
 * one fetched again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/net/picture_decode.h"
#include "engine/net/picture_loader.h"
#include "engine/net/web_requests.h"
#include "tests/engine/net/local_server.h"

namespace {

using nettest::LocalServer;
using nettest::make_jpeg;
using nettest::make_png;
using nettest::pump;
using nettest::write_png;

// Returns the four channels as unsigned numbers, which print legibly when a comparison fails. The
// sprite must have pixels and (x, y) must lie inside it: in a picture 3 wide, (2, 1) starts at
// byte (1 * 3 + 2) * 4 = 20.
std::vector<unsigned> pixel(const engine::Sprite& s, int x, int y) {
    const auto at = static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * s.width + x) * 4);
    return std::vector<unsigned>(s.rgba->begin() + at, s.rgba->begin() + at + 4);
}

// Each channel within `slack` of the expected value (JPEG is lossy).
::testing::AssertionResult near(const std::vector<unsigned>& got, const std::vector<unsigned>& want, unsigned slack) {
    // The smaller value is taken from the larger, as an unsigned 199 - 200 would wrap to a huge
    // number. `got` needs at least as many channels as `want`.
    for (std::size_t c = 0; c < want.size(); ++c)
        if ((got[c] > want[c] ? got[c] - want[c] : want[c] - got[c]) > slack)
            return ::testing::AssertionFailure() << "channel " << c << ": " << got[c] << " instead of " << want[c];
    return ::testing::AssertionSuccess();
}

TEST(DecodePicture, GivesRgbaPixelsTopRowFirst) {
    auto p = engine::decode_picture(make_png(3, 2));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.sprite->width, 3);
    EXPECT_EQ(p.sprite->height, 2);
    ASSERT_TRUE(p.sprite->has_pixels());
    const auto& px = *p.sprite->rgba;
    ASSERT_EQ(px.size(), 3u * 2u * 4u);
    const std::size_t at = (1 * 3 + 2) * 4;  // x = 2, y = 1
    // Red is 10 * 2 and green 20 * 1. With the rows upside down, green would be 0 here.
    EXPECT_EQ(std::vector<unsigned>(px.begin() + at, px.begin() + at + 4), (std::vector<unsigned>{20, 20, 7, 255}));
}

// A pattern that changes with x, y and channel, so that shifted pixels or swapped channels show
// up. It wraps at 256: (4, 2) in channel 3 gives 160 + 30 + 180 = 370, stored as 114.
unsigned sample8(int x, int y, int c) { return static_cast<unsigned>(x * 40 + y * 15 + c * 60) & 0xffu; }

// One way to store a PNG. The name becomes part of the test's name, so it must be unique and made
// of letters, digits and underscores.
struct PngLayout {
    const char* name;
    int colour;
    int depth;
    bool interlaced;
};
// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes.
void PrintTo(const PngLayout& c, std::ostream* os) { *os << c.name; }

class DecodePngLayout : public ::testing::TestWithParam<PngLayout> {};

// Writes the same kind of pattern in the given layout and expects 8-bit RGBA back, whatever the
// layout: grey spread over three channels, palette indices looked up, and missing alpha filled
// with 255.
TEST_P(DecodePngLayout, GivesTheSameRgbaPixels) {
    const PngLayout& c = GetParam();
    constexpr int w = 5, h = 3;  // odd sizes leave some interlace passes short
    const bool palette = c.colour == PNG_COLOR_TYPE_PALETTE;
    // The sample as stored. Palette and shallow depths run through their whole range. Multiplying
    // by 257 repeats the byte, 40 becoming 0x2828, so reducing 16 bits to 8 gives 40 back whether
    // the decoder drops the low byte or rescales.
    auto value = [&](int x, int y, int ch) -> unsigned {
        if (palette) return static_cast<unsigned>((x + y) % 4);
        if (c.depth < 8) return static_cast<unsigned>((x + y) % (1 << c.depth));
        return c.depth == 16 ? sample8(x, y, ch) * 257u : sample8(x, y, ch);
    };
    auto p = engine::decode_picture(write_png(w, h, c.colour, c.depth, c.interlaced, value));
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.sprite->width, w);
    ASSERT_EQ(p.sprite->height, h);
    // The same colours in the same order as the palette in write_png(); change both together.
    static const std::vector<std::vector<unsigned>> colours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::vector<unsigned> want;
            if (palette) {
                want = colours[static_cast<std::size_t>((x + y) % 4)];
                want.push_back(255);
            } else if (!(c.colour & PNG_COLOR_MASK_COLOR)) {
                // Shallow grey is stretched to the full range: at 4 bits, 3 becomes 3 * 255 / 15 =
                // 51, and at 1 bit, 1 becomes 255.
                const unsigned g = c.depth < 8 ? value(x, y, 0) * 255u / ((1u << c.depth) - 1) : sample8(x, y, 0);
                want = {g, g, g, c.colour & PNG_COLOR_MASK_ALPHA ? sample8(x, y, 1) : 255u};
            } else {
                want = {sample8(x, y, 0), sample8(x, y, 1), sample8(x, y, 2),
                        c.colour & PNG_COLOR_MASK_ALPHA ? sample8(x, y, 3) : 255u};
            }
            EXPECT_EQ(pixel(*p.sprite, x, y), want) << "at " << x << "," << y;
        }
}

// Covers each PNG colour type, depths from 1 to 16 bits, and interlacing both with 8-bit colour
// and with 16-bit grey.
INSTANTIATE_TEST_SUITE_P(
    DecodePicture, DecodePngLayout,
    ::testing::Values(PngLayout{"grey_1_bit", PNG_COLOR_TYPE_GRAY, 1, false},
                      PngLayout{"grey_4_bits", PNG_COLOR_TYPE_GRAY, 4, false},
                      PngLayout{"grey_16_bits_interlaced", PNG_COLOR_TYPE_GRAY, 16, true},
                      PngLayout{"grey_and_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
                      PngLayout{"rgb", PNG_COLOR_TYPE_RGB, 8, false},
                      PngLayout{"rgb_interlaced", PNG_COLOR_TYPE_RGB, 8, true},
                      PngLayout{"rgba_16_bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
                      PngLayout{"palette_2_bits", PNG_COLOR_TYPE_PALETTE, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither 17 nor 9 is a multiple of the 8-pixel JPEG block, and the pixel checked is the very last
// one, in a partly filled block.
TEST(DecodePicture, ReadsJpeg) {
    auto p = engine::decode_picture(make_jpeg(17, 9));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.sprite->width, 17);
    EXPECT_EQ(p.sprite->height, 9);
    EXPECT_TRUE(near(pixel(*p.sprite, 16, 8), {200, 100, 50, 255}, 4));
}

TEST(DecodePicture, ScalesDownToFitKeepingTheAspectAndAveragingPixels) {
    // Red and blue columns in turn: each output pixel averages two of each colour.
    auto as_bytes = [](const std::string& b) { return std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()); };
    const std::string stripes = write_png(512, 256, PNG_COLOR_TYPE_RGB, 8, false, [](int x, int, int c) -> unsigned {
        // Odd columns are pure red, even ones pure blue. Halving 512x256 averages 2x2 pixels, so
        // red and blue each come to 2 * 255 / 4 = 127.5, rounded to 128. Picking single pixels
        // instead would give 255 or 0.
        return (x % 2 ? c == 0 : c == 2) ? 255u : 0u;
    });
    engine::PictureLimits fit;
    // The longer side may be at most 256; the other follows in proportion.
    fit.fit_side = 256;
    auto png = engine::decode_picture(as_bytes(stripes), fit);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.sprite->width, 256);
    EXPECT_EQ(png.sprite->height, 128);
    ASSERT_EQ(png.sprite->rgba->size(), 256u * 128u * 4u);
    // The first and last rows and columns are included, where an averaging window could run over
    // the edge.
    for (int y : {0, 64, 127})
        for (int x : {0, 100, 255}) EXPECT_EQ(pixel(*png.sprite, x, y), (std::vector<unsigned>{128, 0, 128, 255}));

    // A ratio that is no whole number: 600 / 256 is about 2.34, and the height comes to 301 * 256
    // / 600 = 128.4, hence 128.
    const std::string odd = make_png(600, 301);
    auto uneven = engine::decode_picture(as_bytes(odd), fit);
    ASSERT_TRUE(uneven.ok()) << uneven.error;
    EXPECT_EQ(uneven.sprite->width, 256);
    EXPECT_EQ(uneven.sprite->height, 128);
    EXPECT_EQ(uneven.sprite->rgba->size(), 256u * 128u * 4u);

    // Here the height is 10 * 256 / 1000 = 2.56 and 3 is expected, so together with the case above
    // this pins rounding to the nearest, not cutting.
    const std::string jpeg = make_jpeg(1000, 10);
    auto j = engine::decode_picture(as_bytes(jpeg), fit);
    ASSERT_TRUE(j.ok()) << j.error;
    EXPECT_EQ(j.sprite->width, 256);
    EXPECT_EQ(j.sprite->height, 3);
    EXPECT_TRUE(near(pixel(*j.sprite, 100, 1), {200, 100, 50, 255}, 6));

    const std::string small = make_png(3, 2);
    auto kept = engine::decode_picture(as_bytes(small), fit);
    ASSERT_TRUE(kept.ok()) << kept.error;
    EXPECT_EQ(kept.sprite->width, 3) << "pictures that fit keep their size";
}

// Bytes the decoder must refuse, with the part of the error text that has to appear. The bytes are
// kept in a std::string, which can hold zero bytes.
struct BadPicture {
    const char* name;
    std::string bytes;
    int max_side;  // 0: the default
    const char* message;
};

void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.name; }

// A PNG whose header claims another size than its pixels have.
std::string png_claiming(std::uint32_t w, std::uint32_t h) {
    // The 8-byte signature and the length and type of IHDR put the width at byte 16 and the height
    // at byte 20, high byte first: 4096 becomes 0, 0, 16, 0. The chunk's checksum is left alone
    // and no longer matches, so a case expecting "too large" passes only if the size is judged
    // before the checksum stops the decoder.
    std::string png = make_png(3, 2);
    for (int i = 0; i < 4; ++i) {
        png[static_cast<std::size_t>(16 + i)] = static_cast<char>(w >> (24 - 8 * i));  // IHDR width
        png[static_cast<std::size_t>(20 + i)] = static_cast<char>(h >> (24 - 8 * i));  // and height
    }
    return png;
}

std::string zero_width_png() { return png_claiming(0, 2); }

// A JPEG whose frame header claims w x h.
std::string jpeg_claiming(unsigned w, unsigned h) {
    std::string jpeg = make_jpeg(8, 8);
    // FF C0 starts the baseline frame header. Two bytes of length and one of precision follow, so
    // the height is at +5 and the width at +7, each 16 bits with the high byte first: 65000
    // becomes FD E8. Larger sizes would lose their upper bits.
    const std::size_t sof = jpeg.find("\xff\xc0");
    jpeg[sof + 5] = static_cast<char>(h >> 8);
    jpeg[sof + 6] = static_cast<char>(h);
    jpeg[sof + 7] = static_cast<char>(w >> 8);
    jpeg[sof + 8] = static_cast<char>(w);
    return jpeg;
}

// A 16-bit-per-sample binary PNM with half the samples its header promises.
std::string short_pnm() { return "P6\n2 2\n510\n" + std::string(12, '\x10'); }

class DecodePictureRejects : public ::testing::TestWithParam<BadPicture> {};

TEST_P(DecodePictureRejects, WithAReason) {
    const BadPicture& c = GetParam();
    // The two overloads are both exercised: 0 calls the one without a limit, which applies the
    // decoder's default.
    auto p = c.max_side ? engine::decode_picture(c.bytes, c.max_side) : engine::decode_picture(c.bytes);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find(c.message), std::string::npos) << p.error;
}

// Huge sizes are only claimed in headers, so no such picture is built. The PNG cut at 40 bytes
// ends just after its header, which takes 33. The one cut in its pixels loses the 12-byte IEND
// chunk and 8 bytes more, the checksum and the tail of the pixel data, so its header is intact and
// the failure comes from decoding.
INSTANTIATE_TEST_SUITE_P(
    DecodePicture, DecodePictureRejects,
    ::testing::Values(BadPicture{"empty", "", 4096, "no data"},
                      BadPicture{"text", "<html>not found</html>", 4096, "not a picture"},
                      BadPicture{"truncated_png", make_png(16, 16).substr(0, 40), 4096, "picture"},
                      BadPicture{"png_cut_in_its_pixels", make_png(64, 64).substr(0, make_png(64, 64).size() - 20), 0,
                                 "corrupt picture"},
                      BadPicture{"zero_width", zero_width_png(), 4096, "not a picture"},
                      BadPicture{"wider_than_limit", make_png(4097, 1), 4096, "too large: 4097x1"},
                      BadPicture{"taller_than_custom_limit", make_png(3, 2), 1, "too large: 3x2 (max 1x1)"},
                      BadPicture{"png_over_the_default_limit", png_claiming(4096, 4096), 0,
                                 "too large: 4096x4096 (max 2048x2048)"},
                      BadPicture{"png_claiming_four_billion", png_claiming(0xffffffffu, 1), 0, "too large"},
                      BadPicture{"jpeg_over_the_default_limit", jpeg_claiming(65000, 40000), 0,
                                 "too large: 65000x40000 (max 2048x2048)"},
                      BadPicture{"jpeg_cut_short", make_jpeg(64, 64).substr(0, 300), 0, "corrupt picture"},
                      BadPicture{"pnm_16_bit_short", short_pnm(), 0, "neither PNG nor JPEG"},
                      BadPicture{"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", 0, "neither PNG nor JPEG"},
                      BadPicture{"bmp", "BM" + std::string(60, '\0'), 0, "neither PNG nor JPEG"}),
    [](const auto& info) { return std::string(info.param.name); });

// What one load reported: the callbacks in the order they came, the sprite handed over, which
// stays null if none was, and the error text from completion.
struct Outcome {
    std::vector<std::string> calls;
    engine::SpriteRef assigned;
    std::string error;
};

// Both callbacks hold a reference to `out`, so it must stay alive and in place until the request
// completes.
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
    // The order counts: the sprite is handed over before completion is reported, so a completion
    // handler can rely on it.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"assign", "ok"}));
    ASSERT_NE(first.assigned, nullptr);
    EXPECT_EQ(first.assigned->width, 3);
    EXPECT_EQ(first.assigned->height, 2);
    // Compares pointers: the request and the callback share one sprite.
    EXPECT_EQ(req->picture(), first.assigned);

    // A second load of the same address comes from memory, but still only after a frame.
    Outcome second;
    auto cached = load_into(loader, server.url("/picture.png"), second);
    // Even a cached picture is not delivered inside load(), so a caller sees the same order of
    // events either way.
    EXPECT_TRUE(second.calls.empty());
    w.frame();
    EXPECT_TRUE(cached->is_done());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"assign", "ok"}));
    EXPECT_EQ(second.assigned, first.assigned);
    // One hit after two loads shows that the second never reached the server.
    EXPECT_EQ(server.picture_hits.load(), 1);
}

TEST(PictureLoader, ScalesDownloadsToIconSize) {
    LocalServer server;
    test::TestWorld w;
    auto& loader = w->service<engine::PictureLoader>();
    Outcome big;
    auto req = load_into(loader, server.url("/sized/1000x500.png"), big);
    ASSERT_TRUE(pump(w, *req));
    ASSERT_NE(big.assigned, nullptr) << big.error;
    // 1000x500 shrinks by 1000 / 256, which makes the height 128, without the test setting any
    // limit.
    EXPECT_EQ(big.assigned->width, 256);
    EXPECT_EQ(big.assigned->height, 128);
}

TEST(PictureLoader, KeepsTheCacheWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    LocalServer server;
    test::TestWorld w;
    auto& loader = w->service<engine::PictureLoader>();
    // The pictures are all twice as wide as high, so each scales to 256x128 and takes 131072
    // bytes.
    constexpr std::size_t one = 256u * 128u * 4u;  // each picture below, once scaled to fit
    // Room for exactly two pictures, so a third must push one out.
    loader.set_cache_budget(2 * one);
    auto load = [&](const std::string& path) {
        Outcome o;
        auto r = load_into(loader, server.url(path), o);
        // Pumping here lets the callbacks run before `o` goes out of scope.
        EXPECT_TRUE(pump(w, *r));
        EXPECT_NE(o.assigned, nullptr) << path << ": " << o.error;
    };
    load("/sized/512x256.png");
    load("/sized/1024x512.png");
    EXPECT_EQ(loader.cache_bytes(), 2 * one);
    load("/sized/512x256.png");  // from the cache, and now the most recently used
    EXPECT_EQ(server.sized_hits.load(), 2);
    // The third picture does not fit beside the other two. 1024x512 goes, because 512x256 was used
    // again just before; dropping the oldest one loaded would pick the wrong one.
    load("/sized/2048x1024.png");
    EXPECT_EQ(loader.cache_size(), 2u);
    EXPECT_EQ(loader.cache_bytes(), 2 * one);
    // The order of these two loads matters: fetching 1024x512 again drops another picture in turn,
    // so what was kept has to be checked first.
    load("/sized/512x256.png");
    EXPECT_EQ(server.sized_hits.load(), 3) << "kept";
    load("/sized/1024x512.png");
    EXPECT_EQ(server.sized_hits.load(), 4) << "dropped, so fetched again";

    // One byte short of a single picture, so the cache empties at once, without waiting for the
    // next load.
    loader.set_cache_budget(one - 1);
    EXPECT_EQ(loader.cache_size(), 0u) << "a smaller budget drops what no longer fits";
    load("/sized/512x256.png");
    EXPECT_EQ(loader.cache_size(), 0u) << "a picture over the whole budget is not kept";
}

TEST(PictureLoader, PicturesQueuedBehindSlowTransfersAllArriveTheirTimeoutCountingFromTheirOwnStart) {
    LocalServer server;
    test::TestWorld w;
    auto& loader = w->service<engine::PictureLoader>();
    loader.set_cache_enabled(false);
    // Each picture takes 0.3 s, six at a time: the last of 32 starts about 1.5 s after it was asked
    // for, well past the timeout, and takes no longer than the first.
    loader.options().total_timeout = std::chrono::milliseconds(1000);
    constexpr int count = 32;
    // Full size from the start: the callbacks hold references to the elements, which would dangle
    // if the vector grew.
    std::vector<Outcome> outcomes(count);
    std::vector<std::shared_ptr<const engine::WebRequest>> requests;
    for (int k = 0; k < count; ++k)
        requests.push_back(load_into(loader, server.url("/slow-picture/" + std::to_string(k) + ".png"), outcomes[k]));
    // Frames stepped for one request deliver others as well, so later calls may find theirs
    // already done.
    for (const auto& r : requests) ASSERT_TRUE(pump(w, *r));
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(outcomes[k].calls, (std::vector<std::string>{"assign", "ok"})) << "picture " << k << ": "
                                                                                 << outcomes[k].error;
    // Measured on the server's side, as the most slow pictures being handled at one moment.
    EXPECT_LE(server.slow_most.load(), 6);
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
    // Set after the first three loads on purpose. The garbage body is 28 bytes, over this limit,
    // yet its expected error is about its contents, so a request has to keep the options it was
    // started with.
    loader.options().max_body_bytes = 16;
    auto d = load_into(loader, server.url("/picture.png"), capped);
    for (auto* r : {a.get(), b.get(), c.get(), d.get()}) ASSERT_TRUE(pump(w, *r));

    // One entry means that completion was reported once and the assign callback was not called.
    EXPECT_EQ(garbage.calls, std::vector<std::string>{"failed"});
    EXPECT_NE(garbage.error.find("not a picture"), std::string::npos) << garbage.error;
    EXPECT_EQ(missing.error, "http 404");
    EXPECT_NE(scheme.error.find("not http/https"), std::string::npos) << scheme.error;
    EXPECT_NE(capped.error.find("too large"), std::string::npos) << capped.error;
    for (auto* o : {&garbage, &missing, &scheme, &capped}) EXPECT_EQ(o->assigned, nullptr);
    // A failed load must leave nothing behind that a later load could be served from.
    EXPECT_EQ(loader.cache_size(), 0u);
}

}  // namespace
