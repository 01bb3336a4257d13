// Draws the School Day icon — a little red-roofed school with a yellow sun on a sky-blue tile — as a
// square PNG of the size asked. Run at build time for each size the desktop icon theme wants, so the
// repository holds no pictures. The same shapes make up packaging/schoolday.svg.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Colour {
    float r, g, b;
};

// The picture is laid out on a 256-unit square; each test answers "is this point inside?".
bool in_rounded_tile(float x, float y) {
    const float r = 48.0f, lo = 8.0f, hi = 248.0f;
    const float cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
    return x >= lo && x <= hi && y >= lo && y <= hi && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool in_rect(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
bool in_circle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
bool in_roof(float x, float y) {  // triangle (40,124) (128,56) (216,124)
    if (y > 124.0f || y < 56.0f) return false;
    const float half = (y - 56.0f) / 68.0f * 88.0f;
    return std::fabs(x - 128.0f) <= half;
}

// Colour and coverage at one point, painting from the back to the front.
bool sample(float x, float y, Colour& c) {
    if (!in_rounded_tile(x, y)) return false;
    c = {0.45f, 0.75f, 0.98f};                                                  // sky
    if (in_circle(x, y, 200.0f, 58.0f, 26.0f)) c = {1.0f, 0.83f, 0.2f};         // sun
    if (y >= 208.0f) c = {0.42f, 0.78f, 0.36f};                                 // grass
    if (in_rect(x, y, 56, 120, 200, 212)) c = {1.0f, 0.9f, 0.45f};              // walls
    if (in_roof(x, y)) c = {0.88f, 0.26f, 0.22f};                               // roof
    if (in_circle(x, y, 128.0f, 100.0f, 12.0f)) c = {1.0f, 1.0f, 1.0f};         // clock
    if (in_rect(x, y, 108, 160, 148, 212)) c = {0.55f, 0.33f, 0.2f};            // door
    if (in_rect(x, y, 70, 138, 96, 164) || in_rect(x, y, 160, 138, 186, 164))  // windows
        c = {0.6f, 0.88f, 1.0f};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: size must be 16 to 1024\n");
        return 2;
    }
    constexpr int kSub = 4;  // 4x4 samples a pixel smooth the edges
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    const float scale = 256.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Colour c{};
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSub) * scale;
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSub) * scale;
                    if (!sample(x, y, c)) continue;
                    r += c.r, g += c.g, b += c.b, a += 1.0f;
                }
            unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            const float n = kSub * kSub;
            if (a > 0) {  // straight (not premultiplied) alpha
                out[0] = static_cast<unsigned char>(std::lround(r / a * 255.0f));
                out[1] = static_cast<unsigned char>(std::lround(g / a * 255.0f));
                out[2] = static_cast<unsigned char>(std::lround(b / a * 255.0f));
            }
            out[3] = static_cast<unsigned char>(std::lround(a / n * 255.0f));
        }
    if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
