/*
 * Defines the GL function pointers, null at first, and fills them from the caller's loader before
 * checking the context's version.
 */
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool Load(const ProcLoader& loader, std::string& error) {
// Returns from Load at the first missing function, leaving the pointers after it unfilled.
#define ENGINE_GL_LOAD(type, name)                     \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) {                                       \
        error = "the OpenGL context has no gl" #name;  \
        return false;                                  \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    GLint major = 0, minor = 0;
    // These calls already go through the pointers loaded just above.
    GetIntegerv(GL_MAJOR_VERSION, &major);
    GetIntegerv(GL_MINOR_VERSION, &minor);
    // Version 3.3 becomes 33, and 4.1 becomes 41.
    if (major * 10 + minor < 33) {
        error = "OpenGL 3.3 is needed, the context has " + std::to_string(major) + "." +
                std::to_string(minor);
        return false;
    }
    return true;
}

}  // namespace engine::gl
