/*
 * Builds an offscreen render target from two renderbuffers of equal size and frees it again.
 * Create starts from a released state, so it can be called again for a new size, and leaves the
 * new framebuffer bound on success.
 */
#include "engine/render/gl/Framebuffer.h"

namespace engine::gl {

Framebuffer::~Framebuffer() {
    Release();
}

void Framebuffer::Release() {
    if (framebuffer_) DeleteFramebuffers(1, &framebuffer_);
    if (color_) DeleteRenderbuffers(1, &color_);
    if (depth_) DeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release, such as the destructor's after a failed Create, do
    // nothing.
    framebuffer_ = color_ = depth_ = 0;
}

bool Framebuffer::Create(int width, int height, std::string& error) {
    Release();
    GenFramebuffers(1, &framebuffer_);
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GenRenderbuffers(1, &color_);
    BindRenderbuffer(GL_RENDERBUFFER, color_);
    RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    GenRenderbuffers(1, &depth_);
    BindRenderbuffer(GL_RENDERBUFFER, depth_);
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The driver may refuse a size or format combination, which shows only here, once both
    // attachments are in place.
    GLenum status = CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        Release();
        return false;
    }
    return true;
}

void Framebuffer::Bind() const {
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine::gl
