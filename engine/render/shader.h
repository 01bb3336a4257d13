#pragma once
// Compiles and links a GL program. The sources carry no #version line: the right one for the
// context (GLSL ES 3.00 or GLSL 3.30) is put in front. 0 (error logged) on failure.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Attribute locations bound before linking.
using AttributeBindings = std::vector<std::pair<unsigned, const char*>>;

std::uint32_t build_program(std::string_view vertex, std::string_view fragment, const AttributeBindings& attributes);
void set_shader_dialect_gles(bool gles);

}  // namespace engine
