// GL textures of UI sprites, uploaded on first use and kept while the sprite is drawn.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace engine {
struct Sprite;
}

namespace engine::gl {

class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite's texture (0 for a sprite without pixels).
    GLuint Get(const Sprite& sprite);
    // Frees the textures of sprites no frame has drawn for a while.
    void EndFrame();

private:
    struct Entry {
        GLuint texture;
        uint64_t lastUsed;
    };
    std::unordered_map<uint64_t, Entry> textures_;  // by sprite serial
    uint64_t frame_ = 0;
};

}  // namespace engine::gl
