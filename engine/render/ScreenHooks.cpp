/*
 * Keeps one set of three optional callbacks for the whole process: the setters replace them, and
 * the remaining functions call them if present.
 */
#include "engine/render/ScreenHooks.h"

namespace engine {
namespace {

struct Hooks {
    ScreenHooks::Overlay overlay;
    ScreenHooks::PointerFilter pointerFilter;
    ScreenHooks::Foreground foreground;
};

// Filled from static initialisers of other modules, so made on first use.
Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

void ScreenHooks::SetOverlay(Overlay overlay) {
    Installed().overlay = std::move(overlay);
}

void ScreenHooks::SetPointerFilter(PointerFilter filter) {
    Installed().pointerFilter = std::move(filter);
}

void ScreenHooks::SetForeground(Foreground foreground) {
    Installed().foreground = std::move(foreground);
}

void ScreenHooks::DrawOverlay(OverlayPainter& painter, int width, int height) {
    // Calling an empty std::function throws, so each hook is tested first.
    if (Installed().overlay) Installed().overlay(painter, width, height);
}

bool ScreenHooks::TakesPointer(Vec2 position, int width, int height) {
    // Without a filter the answer is false and the pointer goes on to the input layer.
    return Installed().pointerFilter && Installed().pointerFilter(position, width, height);
}

void ScreenHooks::CameToForeground() {
    if (Installed().foreground) Installed().foreground();
}

}  // namespace engine
