// The EGL backend: an OpenGL 3.3 core context with no window system at all, for machines
// where SDL's offscreen driver is missing. Frames go to the display's own framebuffer.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

#include "engine/render/platform/GlContext.h"

namespace engine {
namespace {

// Matches whole names in a space-separated list, since a bare strstr would also accept a name that
// is just the start or the tail of a longer one. A null list, which EGL returns when a query
// fails, counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Owns the display connection, the context and the optional surface. CreateEglContext builds it
// once all of them work; until then that function does its own cleanup.
class EglGlContext : public GlContext {
public:
    EglGlContext(EGLDisplay display, EGLContext context, EGLSurface surface, std::string kind)
        : display_(display), context_(context), surface_(surface), kind_(std::move(kind)) {}
    ~EglGlContext() override {
        // Unbinds first, because EGL puts off destroying a context or surface that is still
        // current. The display goes last, as the other handles belong to it.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
    void* ProcAddress(const char* name) const override {
        return reinterpret_cast<void*>(eglGetProcAddress(name));
    }
    void Activate() override { eglMakeCurrent(display_, surface_, surface_, context_); }
    // The factory has already bound the context; recording that lets the first MakeCurrent return
    // without binding again.
    void MarkCurrent() { SetCurrent(this); }
    void Swap() override {}
    // With no window there is nothing to poll and nothing to close, so the answer is constant.
    bool PumpEvents() override { return true; }
    // Leaves both arguments as they were, so the caller must fill them in beforehand.
    void DrawableSize(int&, int&) const override {}
    bool offscreen() const override { return true; }
    std::string name() const override { return "EGL " + kind_; }

private:
    EGLDisplay display_;
    EGLContext context_;
    EGLSurface surface_;
    std::string kind_;
};

// Mesa's surfaceless platform needs no X or Wayland server; the default display may.
EGLDisplay OpenDisplay() {
    // Asking without a display yields the client extensions, or null where EGL does not support
    // that query.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // The display returned is already initialised, and whoever receives it must terminate
            // it. If this route fails at any step, the default display below is tried.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// eglGetError reports the latest EGL call and resets the error, so this must run before any
// cleanup call. The failure paths below build their message first for that reason.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", eglGetError());
    return std::string(what) + " (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<GlContext> CreateEglContext(const DisplayOptions& o, std::string& error) {
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = EglError("EGL has no display");
        return nullptr;
    }
    // EGL starts out bound to OpenGL ES, and eglCreateContext makes a context for whichever API is
    // bound. Without this call the desktop profile attributes further down would not apply.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglError("EGL offers no desktop OpenGL");
        eglTerminate(display);
        return nullptr;
    }
    // Surfaceless displays offer pbuffer configurations only; ask for no surface kind
    // at all if even those are missing.
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The surface type is a mask of required bits, so 0 accepts any configuration. The colour and
    // depth sizes are minimums, and both passes ask for the same ones.
    for (EGLint surfaceType : {EGL_PBUFFER_BIT, 0}) {
        const EGLint configAttributes[] = {
            EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
            EGL_RED_SIZE,     8,           EGL_GREEN_SIZE,      8,
            EGL_BLUE_SIZE,    8,           EGL_DEPTH_SIZE,      24,
            EGL_NONE};
        // Success with a count of zero is possible and means no match, hence both tests.
        if (eglChooseConfig(display, configAttributes, &config, 1, &count) && count > 0) break;
    }
    if (count == 0) {
        error = EglError("EGL has no OpenGL configuration");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("EGL cannot make an OpenGL 3.3 core context");
        eglTerminate(display);
        return nullptr;
    }
    // A context without a surface when the driver allows it, else a small pbuffer: frames
    // never go to it either way.
    std::string kind = "surfaceless";
    EGLSurface surface = EGL_NO_SURFACE;
    // Without this extension a context cannot be made current with no surface, so a pbuffer stands
    // in. When the extension exists, surface stays EGL_NO_SURFACE and both eglMakeCurrent and the
    // destructor accept that.
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, o.width, EGL_HEIGHT, o.height, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        kind = "pbuffer";
    }
    // The last step that can fail; it undoes everything made so far in reverse order, after the
    // error has been read.
    if (!eglMakeCurrent(display, surface, surface, context)) {
        error = EglError("EGL cannot make its context current");
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    // From here the object owns the handles and its destructor releases them.
    auto made = std::make_unique<EglGlContext>(display, context, surface, kind);
    made->MarkCurrent();
    return made;
}

}  // namespace engine
