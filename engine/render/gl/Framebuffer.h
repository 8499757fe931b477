// An offscreen colour (RGBA8) and depth framebuffer.
#pragma once

#include <string>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// Owns a framebuffer and its two renderbuffers. Copying is barred because two owners would delete
// the same GL names; Bind is useful only after Create succeeds.
class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    bool Create(int width, int height, std::string& error);
    void Bind() const;

private:
    void Release();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine::gl
