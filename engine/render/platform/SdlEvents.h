// Internal: SDL events into the input layer's InputEvents.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/Math.h"

namespace engine {

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(SDL_Window* window) : window_(window) {}
    // False for the quit request.
    bool Translate(const SDL_Event& event);
    // Relative mouse mode and cursor visibility from the input layer's cursor state.
    void ApplyCursor();

private:
    // Window points to GL pixels (they differ on high-density screens).
    void ToPixels(float& x, float& y) const;
    int FingerSlot(SDL_FingerID finger, bool claim);
    void OnResized();

    SDL_Window* window_;
    std::map<SDL_FingerID, int> fingers_;
    bool leftDown_ = false;
    Vec2 lastPointer_{0.f};
    bool relative_ = false;
    bool cursorShown_ = true;
};

}  // namespace engine
