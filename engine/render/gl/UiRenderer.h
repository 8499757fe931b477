// Draws the UI over the 3D picture with ImGui draw lists: the active canvases (lowest
// sorting order first, elements in hierarchy order), then the overlay installed in the
// screen hooks.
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
    ImGuiDraw imgui_;
    SpriteTextures sprites_;
};

}  // namespace engine::gl
