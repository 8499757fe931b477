// Draws the UI over the 3D picture with ImGui draw lists: the active canvases (lowest
// sorting order first, elements in hierarchy order), then ad banners, then the
// full-screen ad overlay.
#pragma once

#include <string>

#include "engine/render/gl/ImGuiDraw.h"
#include "engine/render/gl/SpriteTextures.h"

namespace engine::gl {

class UiRenderer {
public:
    bool Init(std::string& error);
    void Draw(int width, int height);

private:
    void DrawBanners(ImDrawList& list, int width, int height);
    void DrawAdOverlay(ImDrawList& list, int width, int height);

    ImGuiDraw imgui_;
    SpriteTextures sprites_;
};

}  // namespace engine::gl
