// The engine system that draws each frame (the loaded scenes, the UI, the ad overlay) on
// the display it was given. Headless runs have none.
#pragma once

#include "engine/core/System.h"

namespace engine {

class Display;

class RenderSystem : public System {
public:
    ~RenderSystem() override;
    void Render() override;
    SystemOrder order() const override { return SystemOrder::Render; }

    // Not owned. The display and the system let go of each other when either goes first.
    void SetDisplay(Display* display);
    Display* display() const { return display_; }

private:
    Display* display_ = nullptr;
};

}  // namespace engine
