// Internal: a current OpenGL context from one platform library, and its window if any.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Display.h"

namespace engine {

class GlContext {
public:
    virtual ~GlContext() {
        if (current_ == this) current_ = nullptr;
    }
    virtual void* ProcAddress(const char* name) const = 0;
    // Makes this context the one GL calls go to (several displays may be open).
    void MakeCurrent() {
        if (current_ == this) return;
        Activate();
        current_ = this;
    }
    virtual void Swap() = 0;
    // Forwards pending window events to the input layer; false once the window closed.
    virtual bool PumpEvents() = 0;
    // The window's size in GL pixels (unchanged for contexts without a window).
    virtual void DrawableSize(int& width, int& height) const = 0;
    // True when frames go to a framebuffer of ours rather than a window.
    virtual bool offscreen() const = 0;
    virtual std::string name() const = 0;

protected:
    // Binds the context even when its library believes it is bound already: another
    // library may have bound its own since.
    virtual void Activate() = 0;
    // Set by a backend that bound its context while creating it.
    static void SetCurrent(GlContext* c) { current_ = c; }

private:
    static inline GlContext* current_ = nullptr;
};

// SDL: a window (hidden behind the offscreen driver when `offscreen`) with its context.
std::unique_ptr<GlContext> CreateSdlContext(const DisplayOptions& options, std::string& error);
// EGL without any window system: a pbuffer, or no surface at all.
std::unique_ptr<GlContext> CreateEglContext(const DisplayOptions& options, std::string& error);

}  // namespace engine
