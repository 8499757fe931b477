// The input system: at the start of each frame it routes the queued pointer events to the
// UI's router (on-screen controls then present their keys and axes), raises focus changes,
// and settles the frame's input from its three sources: the platform (InputEvents), the
// on-screen controls (TouchInput) and scripts (ScriptedInput). What it settles stays the same
// for the whole frame, so a key pressed this frame is seen by every component's Update, for
// exactly one frame.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/System.h"
#include "engine/input/AxisTable.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSource.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class InputSystem : public System {
public:
    static InputSystem& Get();

    void BeginFrame() override;
    SystemOrder order() const override { return SystemOrder::Input; }

    InputSource& platform() { return platform_; }
    InputSource& scripted() { return scripted_; }
    // The contribution of one on-screen control; it ends with the control.
    InputSource& touch(const Object& owner);
    void ReleaseTouch(const Object& owner);

    void QueuePointer(const PointerEvent& event);
    void QueueFocus(bool focused);
    // Not owned: the router is another system, which lives as long as this one.
    void SetPointerRouter(PointerRouter* router) { router_ = router; }
    PointerRouter* pointerRouter() const { return router_; }

    // This frame's settled input.
    bool key(int code) const;
    bool keyDown(int code) const;
    bool keyUp(int code) const;
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    float axis(AxisId id, bool raw) const;
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool focused() const { return focused_; }
    Signal<bool>& focusChanged() { return focusChanged_; }

    // Logs the error once in the engine's life: polls that run every frame would otherwise
    // fill the log with one mistake.
    void ReportOnce(const std::string& text);

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    float mouseSensitivity = kDefaultMouseSensitivity;

private:
    struct Queued {
        bool isFocus;
        bool focused;
        PointerEvent pointer;
    };
    void RouteQueued();
    void BroadcastFocus(bool focused);
    void Settle();

    InputSource platform_, scripted_;
    std::map<uint64_t, InputSource> touch_;  // by owner handle
    std::vector<Queued> queue_;
    PointerRouter* router_ = nullptr;

    std::bitset<kKeyCodeCount> held_, down_, up_;
    std::bitset<kMouseButtonCount> buttonHeld_, buttonDown_, buttonUp_;
    std::array<float, kAxisCount> smoothed_{}, raw_{};
    std::array<float, kAxisCount> keyRamp_{};
    Vec2 pointerPosition_{0.f};
    bool focused_ = true;
    Signal<bool> focusChanged_;
    std::set<std::string> reported_;
};

}  // namespace engine
