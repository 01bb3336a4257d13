// Picture decoding of downloaded bytes (engine::decode_picture): each input is decoded whole and
// again scaled to fit a small square, 1 to 16 pixels on a side as its last byte says (the bytes after
// a picture's end are not read).
//
// Besides crashes it stops on a broken promise of engine/net/picture_decode.h: a picture over the
// size limit or of no size let through, pixels that do not fill the size given, a failure without a
// reason or a success with one, or a scaled picture that does not fit its square or loses its aspect.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/net/picture_decode.h"

namespace {

void check(bool ok, const char* what, int a = 0, int b = 0) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s (%d, %d)\n", what, a, b);
    std::abort();
}

// The sprite, checked against the limits; null on failure.
const engine::Sprite* decoded(const engine::DecodedPicture& p, const engine::PictureLimits& limits) {
    check(p.ok() == p.error.empty(), "a reason exactly when decoding fails");
    if (!p.ok()) return nullptr;
    const engine::Sprite& s = *p.sprite;
    const int most = limits.fit_side > 0 ? limits.fit_side : limits.max_side;
    check(s.width > 0 && s.height > 0 && s.width <= most && s.height <= most, "size within the limits", s.width,
          s.height);
    check(s.rgba && s.rgba->size() == static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4,
          "RGBA pixels fill the size", s.width, s.height);
    return &s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(data, size);
    const engine::PictureLimits whole{2048, 0};
    const engine::DecodedPicture full = engine::decode_picture(bytes, whole);
    const engine::Sprite* big = decoded(full, whole);
    if (size == 0) return 0;

    const engine::PictureLimits small{2048, 1 + data[size - 1] % 16};
    const engine::DecodedPicture fitted = engine::decode_picture(bytes, small);
    const engine::Sprite* s = decoded(fitted, small);
    if (!big || !s) return 0;
    const int longest = std::max(big->width, big->height), shortest = std::min(big->width, big->height);
    if (longest <= small.fit_side) {
        check(s->width == big->width && s->height == big->height, "a picture that fits is kept at its size",
              s->width, s->height);
        return 0;
    }
    // The longest side becomes the square's, the other keeps the proportion (rounding aside).
    check(std::max(s->width, s->height) == small.fit_side, "the longest side fills the square", s->width, s->height);
    const double kept = static_cast<double>(shortest) * small.fit_side / longest;
    const int other = std::min(s->width, s->height);
    check(other >= 1 && other >= kept - 2 && other <= kept + 2, "the aspect is kept", other, small.fit_side);
    const bool same_way = big->width > big->height   ? s->width >= s->height
                          : big->width < big->height ? s->width <= s->height
                                                     : s->width == s->height;
    check(same_way, "the longest side stays the same one", s->width, s->height);
    return 0;
}
