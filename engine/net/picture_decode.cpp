#include "engine/net/picture_decode.h"

#include <climits>
#include <memory>
#include <vector>

#include <stb_image.h>

namespace engine {

namespace {

DecodedPicture failure(std::string why) { return {nullptr, std::move(why)}; }

std::string reason() {
    const char* r = stbi_failure_reason();
    return r ? r : "unknown";
}

}  // namespace

DecodedPicture decode_picture(std::span<const std::uint8_t> bytes, int max_side) {
    if (bytes.empty()) return failure("not a picture: no data");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return failure("not a picture: data too large");
    const int length = static_cast<int>(bytes.size());

    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        return failure("not a picture: " + reason());
    if (w <= 0 || h <= 0) return failure("not a picture: zero size");
    if (w > max_side || h > max_side)
        return failure("picture too large: " + std::to_string(w) + "x" + std::to_string(h) + " (max " +
                       std::to_string(max_side) + "x" + std::to_string(max_side) + ")");

    int dw = 0, dh = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &dw, &dh, &channels, 4);
    if (!pixels) return failure("corrupt picture: " + reason());
    std::unique_ptr<stbi_uc, void (*)(void*)> owner(pixels, stbi_image_free);
    if (dw != w || dh != h) return failure("corrupt picture: size changed while decoding");

    auto sprite = std::make_shared<Sprite>();
    sprite->width = w;
    sprite->height = h;
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    sprite->rgba = std::make_shared<const std::vector<std::uint8_t>>(pixels, pixels + size);
    return {std::move(sprite), {}};
}

DecodedPicture decode_picture(std::string_view bytes, int max_side) {
    return decode_picture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), max_side);
}

}  // namespace engine
