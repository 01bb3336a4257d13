/*
 * Turns a vertex and a fragment source into one linked GL program. The dialect flag is shared by
 * the whole process and read at each compile, so it has to be set before the first program is
 * built. Both stages are compiled before either result is looked at, so one call logs the errors
 * of both. A failure at any stage deletes the GL objects made so far and gives 0.
 */
#include "engine/render/shader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"

namespace engine {

namespace {

bool g_gles = true;

GLuint compile(GLenum kind, std::string_view body) {
    // GLSL wants #version ahead of everything else, and ES fragment shaders have no default float
    // precision. The copy also supplies the terminating NUL that ShaderSource relies on when no
    // lengths are passed.
    const std::string source = std::string(g_gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") +
                               std::string(body);
    const GLuint shader = gl::CreateShader(kind);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetShaderInfoLog(shader, sizeof info, nullptr, info);
        log_error(std::string("shader does not compile: ") + info);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void set_shader_dialect_gles(bool gles) { g_gles = gles; }

std::uint32_t build_program(std::string_view vertex, std::string_view fragment, const AttributeBindings& attributes) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        return 0;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    // Bound locations take effect at the next link, so this has to precede LinkProgram.
    for (const auto& [location, name] : attributes) gl::BindAttribLocation(program, location, name);
    gl::LinkProgram(program);
    // Still attached, so GL merely marks them and frees them along with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetProgramInfoLog(program, sizeof info, nullptr, info);
        log_error(std::string("shader program does not link: ") + info);
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine
