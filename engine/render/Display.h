// Display: where frames are drawn. Windowed: an SDL window with an OpenGL 3.3 core context
// that feeds its keyboard, mouse, touch and focus events to the input layer. Offscreen: a
// GL context with no window (SDL's offscreen driver, or EGL directly), drawing into a
// framebuffer of its own; used by tests, benchmarks and screenshot runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RenderSystem;
class GlContext;
namespace gl {
class Framebuffer;
class SceneRenderer;
class UiRenderer;
}  // namespace gl

enum class OffscreenBackend { Auto, Sdl, Egl };

struct DisplayOptions {
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Game";
    // Offscreen only. Auto tries SDL's offscreen driver first, then EGL.
    OffscreenBackend offscreenBackend = OffscreenBackend::Auto;
};

class Display {
public:
    // Null, with the reason in `error`, when no window or GL context can be made.
    static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Feeds the window's pending events to the input layer and applies the cursor lock;
    // false once the window was closed.
    bool PumpEvents();
    // Draws the loaded scenes, the UI and the ad overlay (the RenderSystem calls it).
    void DrawFrame();
    // Shows the drawn frame. Read pixels and screenshots before this call.
    void Present();
    // The drawn frame as a PNG file; false with an error line when it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The drawn frame as RGBA bytes, top row first.
    std::vector<uint8_t> ReadPixels() const;
    // One pixel of the drawn frame, from the bottom-left like screen points.
    Color PixelAt(int x, int y) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    // "SDL window", "SDL offscreen" or "EGL ..." with the GL renderer's name.
    const std::string& description() const { return description_; }

    // Draw calls of the last frame's 3D pass.
    int drawCalls() const;

private:
    friend class RenderSystem;
    Display();
    void BindTarget() const;
    void Resize(int width, int height);

    std::unique_ptr<GlContext> context_;
    std::unique_ptr<gl::Framebuffer> target_;  // offscreen only
    std::unique_ptr<gl::SceneRenderer> scene_;
    std::unique_ptr<gl::UiRenderer> ui_;
    RenderSystem* system_ = nullptr;
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
    bool open_ = true;
    std::string description_;
};

}  // namespace engine
