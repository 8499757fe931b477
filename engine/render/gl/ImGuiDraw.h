// The Dear ImGui backend: an ImGui context used only for its draw lists and font, and our
// own GL code that draws the resulting ImDrawData (textured, clipped triangles).
#pragma once

#include <string>

#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlShader.h"

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine::gl {

class ImGuiDraw {
public:
    ImGuiDraw() = default;
    ~ImGuiDraw();
    ImGuiDraw(const ImGuiDraw&) = delete;
    ImGuiDraw& operator=(const ImGuiDraw&) = delete;

    bool Init(std::string& error);
    // Starts a frame of this size; draw into the returned list (pixels from the top-left).
    ImDrawList* Begin(int width, int height);
    // Draws everything added since Begin over the bound framebuffer.
    void End();
    ImFont* font() const { return fonts_.Default(); }
    const FontSet& fonts() const { return fonts_; }

private:
    void Render(const ImDrawData& data);

    ImGuiContext* context_ = nullptr;
    FontSet fonts_;
    GLuint fontTexture_ = 0;
    Shader shader_;
    StreamBuffer stream_;
    GLint projection_ = -1, texture_ = -1;
};

}  // namespace engine::gl
