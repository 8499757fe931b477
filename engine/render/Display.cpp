/*
 * Opens a GL context through SDL or EGL, loads the GL functions, and then draws each frame as the
 * scene followed by the UI. A windowed display draws to the window's framebuffer and follows its
 * size; an offscreen one draws to its own framebuffer of fixed size. The size is also written to
 * the global Screen, which Resize and DrawFrame keep in step. Drawing and reading pixels make the
 * context current first.
 */
#include "engine/render/Display.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"
#include "engine/render/platform/GlContext.h"

namespace engine {

Display::Display() = default;

Display::~Display() {
    // The render system is told first, before anything it might draw with is gone.
    if (system_) system_->SetDisplay(nullptr);
    if (context_) context_->MakeCurrent();
    // GL objects go while their context is still current.
    ui_.reset();
    scene_.reset();
    target_.reset();
    // The context goes last, as the objects above need it for their own cleanup.
    context_.reset();
}

// Every failure after the Display is made returns null and lets its destructor release what was
// built so far.
std::unique_ptr<Display> Display::Open(const DisplayOptions& o, std::string& error) {
    if (o.width <= 0 || o.height <= 0) {
        error = "the display needs a positive size";
        return nullptr;
    }
    std::unique_ptr<GlContext> context;
    // SDL serves windows and the offscreen choices Auto and Sdl. EGL is tried for offscreen only,
    // either directly or after SDL failed under Auto; a window never falls back to it.
    if (!o.offscreen || o.offscreenBackend != OffscreenBackend::Egl)
        context = CreateSdlContext(o, error);
    if (!context && o.offscreen && o.offscreenBackend != OffscreenBackend::Sdl) {
        // The EGL attempt may overwrite error, so the SDL reason is saved and both are reported.
        std::string sdlError = error;
        context = CreateEglContext(o, error);
        if (!context && !sdlError.empty()) error = sdlError + "; " + error;
    }
    if (!context) return nullptr;

    std::unique_ptr<Display> d(new Display());
    d->context_ = std::move(context);
    d->offscreen_ = d->context_->offscreen();
    // No gl:: function may be called before this succeeds.
    if (!gl::Load([&c = *d->context_](const char* name) { return c.ProcAddress(name); }, error))
        return nullptr;
    d->description_ =
        d->context_->name() + ", " + reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));

    int width = o.width, height = o.height;
    if (d->offscreen_) {
        d->target_ = std::make_unique<gl::Framebuffer>();
        if (!d->target_->Create(width, height, error)) return nullptr;
    } else {
        // The drawable size in pixels can differ from the requested window size, for example on
        // high-density screens.
        d->context_->DrawableSize(width, height);
    }
    d->Resize(width, height);
    d->scene_ = std::make_unique<gl::SceneRenderer>();
    if (!d->scene_->Init(error)) return nullptr;
    d->ui_ = std::make_unique<gl::UiRenderer>();
    if (!d->ui_->Init(error)) return nullptr;
    Log::Info("Display: " + d->description_ + ", " + std::to_string(width) + "x" +
              std::to_string(height));
    return d;
}

void Display::Resize(int width, int height) {
    // A size of at least 1 keeps later divisions by width or height valid when a window reports
    // zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    Screen::SetSize(width_, height_);
}

bool Display::PumpEvents() {
    // Once false, open_ stays false.
    if (!context_->PumpEvents()) open_ = false;
    // An offscreen target was created at a fixed size, so only windows are checked for resizing.
    if (!offscreen_) {
        int w = width_, h = height_;
        context_->DrawableSize(w, h);
        if (w != width_ || h != height_) Resize(w, h);
    }
    return open_;
}

void Display::BindTarget() const {
    context_->MakeCurrent();
    if (target_)
        target_->Bind();
    else
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The UI is drawn second so that it lies over the scene.
void Display::DrawFrame() {
    // The UI lays itself out on the screen size, which must be this display's.
    if (Screen::width() != width_ || Screen::height() != height_) Screen::SetSize(width_, height_);
    BindTarget();
    scene_->Draw(width_, height_);
    ui_->Draw(width_, height_);
}

void Display::Present() {
    context_->MakeCurrent();
    // With no buffers to swap, Finish waits until the GL work is done.
    if (offscreen_)
        gl::Finish();
    else
        context_->Swap();
}

std::vector<uint8_t> Display::ReadPixels() const {
    BindTarget();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // Packs the rows without padding, as the buffer expects; an alignment of 8 would pad rows of
    // odd width.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; pictures start at the top.
    std::vector<uint8_t> topDown(bottomUp.size());
    // Row y moves to height - 1 - y: with 720 rows, row 0 goes to 719.
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
                    row,
                    topDown.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height_ - 1 - y)));
    return topDown;
}

Color Display::PixelAt(int x, int y) const {
    // A point outside the picture gives transparent black without touching GL.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0.f, 0.f, 0.f, 0.f};
    BindTarget();
    uint8_t p[4] = {};
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool Display::SaveScreenshot(const std::string& path) {
    std::string error;
    // ReadPixels already returns the top row first, so the picture needs no flip here.
    if (!WritePng(path, width_, height_, ReadPixels(), error)) {
        Log::Error("Screenshot failed: " + error);
        return false;
    }
    Log::Info("Screenshot saved: " + path);
    return true;
}

int Display::drawCalls() const {
    return scene_ ? scene_->drawCalls() : 0;
}

}  // namespace engine
