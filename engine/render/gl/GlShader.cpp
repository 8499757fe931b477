/*
 * Builds a GLSL program from two sources and looks up its uniforms. Compile returns 0 on failure
 * with the log in the error text, and Build then deletes what it had made so far.
 */
#include "engine/render/gl/GlShader.h"

namespace engine::gl {
namespace {

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = CreateShader(stage);
    ShaderSource(shader, 1, &source, nullptr);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to fit, with the terminating zero kept.
        char log[2048] = {};
        GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Shader::~Shader() {
    if (program_) DeleteProgram(program_);
}

bool Shader::Build(const char* vertexSource, const char* fragmentSource,
                   const std::vector<std::pair<GLuint, const char*>>& attributes,
                   std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        DeleteShader(vs);
        return false;
    }
    program_ = CreateProgram();
    AttachShader(program_, vs);
    AttachShader(program_, fs);
    // Attribute locations take effect only at link time, so they must be bound before it.
    for (const auto& [location, name] : attributes) BindAttribLocation(program_, location, name);
    LinkProgram(program_);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        DeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void Shader::Use() const {
    UseProgram(program_);
}

GLint Shader::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = GetUniformLocation(program_, uniform);
    // A missing uniform's -1 is cached too, so it is not asked for again; GL ignores uniform
    // writes to location -1.
    locations_.emplace(uniform, location);
    return location;
}

}  // namespace engine::gl
