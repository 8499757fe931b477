// A linked GLSL program with its uniform locations looked up once by name.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; attributes are bound to the given locations. On failure
    // `error` holds the compiler's log.
    bool Build(const char* vertexSource, const char* fragmentSource,
               const std::vector<std::pair<GLuint, const char*>>& attributes, std::string& error);
    void Use() const;
    // -1 for a uniform the program does not have (or that the compiler removed).
    GLint Location(const char* uniform);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
