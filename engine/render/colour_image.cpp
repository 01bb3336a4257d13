/*
 * Carries colour pictures through three steps: read_bgra() makes a float image from font pixels,
 * compose_over() merges images, and resample_into() writes the scaled result as bytes. Colours
 * stay premultiplied until the last step, because blending and averaging are plain sums in that
 * form. Only resample_into() divides the alpha back out.
 */
#include "engine/render/colour_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bilinear sample, clamped at the edges.
void sample(const ColourImage& src, float x, float y, float out[4]) {
    // Pixel centres lie at half coordinates, so x = 1.0 becomes 0.5, an even mix of pixels 0 and
    // 1. The clamp keeps x0 in range, and the min below does the same for x1.
    x = std::clamp(x - 0.5f, 0.0f, float(src.width - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(src.height - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const auto at = [&](int px, int py) { return &src.rgba[(std::size_t(py) * std::size_t(src.width) + std::size_t(px)) * 4]; };
    const float *a = at(x0, y0), *b = at(x1, y0), *d = at(x0, y1), *e = at(x1, y1);
    for (int c = 0; c < 4; ++c) out[c] = (a[c] * (1 - fx) + b[c] * fx) * (1 - fy) + (d[c] * (1 - fx) + e[c] * fx) * fy;
}

}  // namespace

ColourImage read_bgra(const unsigned char* pixels, int width, int rows, int pitch) {
    ColourImage img(width, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + std::ptrdiff_t(y) * pitch + std::ptrdiff_t(x) * 4;
            float* d = &img.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            d[0] = p[2];
            d[1] = p[1];
            d[2] = p[0];
            d[3] = p[3];
        }
    return img;
}

void compose_over(ColourImage& dst, const ColourImage& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const float* s = &src.rgba[(std::size_t(sy) * std::size_t(src.width) + std::size_t(sx)) * 4];
            float* d = &dst.rgba[(std::size_t(dy) * std::size_t(dst.width) + std::size_t(dx)) * 4];
            // With premultiplied colours the source is added whole: source red 51 at alpha 51 over
            // red 100 keeps 0.8 of the 100 and gives 131.
            const float keep = 1.0f - s[3] / 255.0f;
            for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * keep;
        }
    }
}

void resample_into(const ColourImage& src, float scale, glm::vec2 offset, int w, int h, std::uint8_t* out,
                   std::size_t stride) {
    if (src.width <= 0 || src.height <= 0 || !(scale > 0.0f)) return;
    // About two samples per source pixel: scale 0.25 gives 8 per side over 4 source pixels. The
    // upper bound limits the cost to 256 samples per area pixel.
    const int n = std::clamp(int(std::ceil(2.0f / scale)), 4, 16);  // samples per side
    const float dw = float(src.width) * scale, dh = float(src.height) * scale;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            bool inside = false;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const float px = float(x) + (float(sx) + 0.5f) / float(n) - offset.x;
                    const float py = float(y) + (float(sy) + 0.5f) / float(n) - offset.y;
                    if (px < 0 || py < 0 || px >= dw || py >= dh) continue;
                    inside = true;
                    float s[4];
                    sample(src, px / scale, py / scale, s);
                    for (int c = 0; c < 4; ++c) acc[c] += s[c];
                }
            if (!inside) continue;
            std::uint8_t* d = out + std::size_t(y) * stride + std::size_t(x) * 4;
            // Samples that missed the picture still count in the divisor, so a partly covered
            // pixel gets a lower alpha and the edges come out smooth.
            const float a = acc[3] / float(n * n);
            // Also keeps the division by acc[3] below from dividing by zero.
            if (a <= 0.0f) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // The sample count cancels out in this ratio: sums of 816 red and 1632 alpha give 127,
            // cut down from 127.5.
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::clamp(acc[c] / acc[3] * 255.0f, 0.0f, 255.0f));
            d[3] = std::uint8_t(std::clamp(a, 0.0f, 255.0f));
        }
}

}  // namespace engine
