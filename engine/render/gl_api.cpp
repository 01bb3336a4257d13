/*
 * Defines every pointer in SCHOOLDAY_GL_FUNCTIONS as null and fills them through the caller's
 * loader, recording success in g_loaded.
 */
#include "engine/render/gl_api.h"

#include <string>

#include "engine/core/log.h"

namespace engine::gl {

#define SCHOOLDAY_GL_DEFINE(type, name, symbol) type name = nullptr;
SCHOOLDAY_GL_FUNCTIONS(SCHOOLDAY_GL_DEFINE)
#undef SCHOOLDAY_GL_DEFINE

namespace {
bool g_loaded = false;
}

bool load(ProcLoader loader) {
    // Cleared first, so a failed reload leaves loaded() false even though the pointers before the
    // missing one already hold new values.
    g_loaded = false;
    if (!loader) return false;
#define SCHOOLDAY_GL_LOAD(type, name, symbol)                                  \
    name = reinterpret_cast<type>(loader(#symbol));                            \
    if (!name) {                                                               \
        log_error(std::string("OpenGL function missing: ") + #symbol);         \
        return false;                                                          \
    }
    SCHOOLDAY_GL_FUNCTIONS(SCHOOLDAY_GL_LOAD)
#undef SCHOOLDAY_GL_LOAD
    g_loaded = true;
    return true;
}

bool loaded() { return g_loaded; }

}  // namespace engine::gl
