// largest_colour PNG [LIMIT]: prints the share of the picture (0 to 1) held by its most common exact
// colour, and that colour; with LIMIT, exits 1 when the share is over it. Exits 2 on an unreadable file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include "engine/net/picture_decode.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: largest_colour PNG [LIMIT]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const engine::DecodedPicture picture = engine::decode_picture(bytes, 8192);
    if (!picture.ok()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], picture.error.c_str());
        return 2;
    }
    const engine::Sprite& s = *picture.sprite;
    if (!s.has_pixels()) return 2;
    std::unordered_map<unsigned, std::size_t> counts;
    const std::size_t pixels = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &(*s.rgba)[i * 4];
        ++counts[static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2]];
    }
    unsigned colour = 0;
    std::size_t most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) colour = c, most = n;
    const double share = pixels ? static_cast<double>(most) / static_cast<double>(pixels) : 0.0;
    std::printf("%.3f #%06x\n", share, colour);
    return argc == 3 && share > std::atof(argv[2]) ? 1 : 0;
}
