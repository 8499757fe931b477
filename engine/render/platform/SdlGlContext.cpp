// The SDL backend: a window (or the offscreen driver's stand-in) with a GL 3.3 core context.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/platform/GlContext.h"
#include "engine/render/platform/SdlEvents.h"

namespace engine {
namespace {

// Owns the window, its GL context and one start of SDL's video subsystem. CreateSdlContext hands
// them over once all are ready and cleans up by itself before that.
class SdlGlContext : public GlContext {
public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context, bool offscreen)
        : window_(window), context_(context), offscreen_(offscreen), events_(window) {}
    ~SdlGlContext() override {
        // Relative mouse mode belongs to SDL as a whole, not to this window, so it has to be
        // switched off explicitly.
        if (relativeMouse()) SDL_SetRelativeMouseMode(SDL_FALSE);
        // The context is unbound, then deleted, while its window still exists; the video subsystem
        // must outlast both.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void* ProcAddress(const char* name) const override { return SDL_GL_GetProcAddress(name); }
    void Activate() override {
        // SDL skips a bind it thinks is in place, so unbind first.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_MakeCurrent(window_, context_);
    }
    void Swap() override { SDL_GL_SwapWindow(window_); }
    bool PumpEvents() override {
        bool open = true;
        SDL_Event e;
        // Empties the queue even after a quit request, so later events still reach the input
        // layer. One false result is enough to make the whole call return false.
        while (SDL_PollEvent(&e))
            if (!events_.Translate(e)) open = false;
        // Runs after the queue is empty, so several lock changes in one batch reach SDL as their
        // final state. Offscreen contexts leave the mouse alone.
        if (!offscreen_) events_.ApplyCursor();
        return open;
    }
    void DrawableSize(int& width, int& height) const override {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    bool offscreen() const override { return offscreen_; }
    std::string name() const override { return offscreen_ ? "SDL offscreen" : "SDL window"; }
    void MarkCurrent() { SetCurrent(this); }

private:
    static bool relativeMouse() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

    SDL_Window* window_;
    SDL_GLContext context_;
    bool offscreen_;
    SdlEventTranslator events_;
};

}  // namespace

std::unique_ptr<GlContext> CreateSdlContext(const DisplayOptions& o, std::string& error) {
    // SDL picks its video driver while the subsystem starts, so the hint has to come first.
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The mouse must not come back as finger events too; the mouse copies SDL makes of
    // touches are skipped by the translator.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL counts subsystem starts, so each failure after this point must give one back with
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        return nullptr;
    }
    // These must be set before SDL_CreateWindow, because the window's pixel format is chosen from
    // them; the version and profile are read when the context is made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // An offscreen target keeps the requested size and ignores the fullscreen option. Desktop
    // fullscreen uses the desktop's resolution instead of switching the display mode.
    if (!o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen && !o.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window) {
        error = std::string("SDL cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // The message is taken before the cleanup, whose own SDL calls could replace it.
        error = std::string("SDL cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval applies to the current context, so this follows the bind. A refusal is
    // logged only if vsync was asked for, and it never fails the creation.
    if (!o.offscreen && SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        Log::Info(std::string("vsync is not available: ") + SDL_GetError());
    auto made = std::make_unique<SdlGlContext>(window, context, o.offscreen);
    // Records the bind made above, so the first MakeCurrent does not unbind and bind again.
    made->MarkCurrent();
    return made;
}

}  // namespace engine
