/*
 * Passes each Render call to the attached display, if any. SetDisplay keeps the two back pointers
 * paired, first detaching whichever partner either side had before.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Display.h"

namespace engine {

RenderSystem::~RenderSystem() {
    SetDisplay(nullptr);
}

void RenderSystem::SetDisplay(Display* display) {
    if (display_ == display) return;
    if (display_) display_->system_ = nullptr;
    if (display) {
        if (display->system_) display->system_->display_ = nullptr;
        display->system_ = this;
    }
    display_ = display;
}

void RenderSystem::Render() {
    if (display_) display_->DrawFrame();
}

}  // namespace engine
