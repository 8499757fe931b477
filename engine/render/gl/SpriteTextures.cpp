/*
 * Uploads a sprite's pixels to a GL texture on the first request and hands back the same texture
 * afterwards, looked up by the sprite's serial. Get stamps an entry with the current frame number;
 * EndFrame advances that number and deletes entries whose stamp is too old, so it has to run once
 * per drawn frame. The destructor also deletes textures, so the GL context must still be current
 * then.
 */
#include "engine/render/gl/SpriteTextures.h"

#include "engine/ui/Sprite.h"

namespace engine::gl {
namespace {

// Frames a texture outlives its last use; sprites that blink on and off keep theirs.
constexpr uint64_t kKeepFrames = 300;

}  // namespace

SpriteTextures::~SpriteTextures() {
    for (auto& [serial, entry] : textures_) DeleteTextures(1, &entry.texture);
}

GLuint SpriteTextures::Get(const Sprite& sprite) {
    // Keeps TexImage2D from reading past the buffer: at 4 bytes a pixel, a 2x3 sprite must hold
    // exactly 24.
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() != static_cast<size_t>(sprite.width) * sprite.height * 4)
        return 0;
    auto it = textures_.find(sprite.serial);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    GLuint texture = 0;
    GenTextures(1, &texture);
    BindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, sprite.pixels.data());
    textures_[sprite.serial] = {texture, frame_};
    return texture;
}

void SpriteTextures::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used in frame 10 survives frame 310 and goes at 311.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            DeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
