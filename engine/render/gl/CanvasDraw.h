// Puts the UI's draw list (images, texts, on-screen controls) into an ImGui draw list.
#pragma once

#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/SpriteTextures.h"

struct ImDrawList;

namespace engine::gl {

// `height` is the screen's, to turn the UI's bottom-left pixels into ImGui's top-left ones.
void DrawCanvases(ImDrawList& list, const FontSet& fonts, SpriteTextures& sprites, int height);

}  // namespace engine::gl
