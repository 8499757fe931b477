// What one source of input presents: keys and mouse buttons held, or pressed since the last
// frame (a press also counts as held for that frame, so a press and release between two frames
// is still seen); analog axis values that stay until changed; axis deltas of this frame; and
// axis rates that add rate x frame time each frame.
#pragma once

#include <bitset>
#include <map>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

using AxisMap = std::map<std::string, float, std::less<>>;

class InputSource {
public:
    void SetKey(int code, bool held);
    void PressKey(int code);
    void SetMouseButton(int button, bool held);
    void PressMouseButton(int button);
    void SetAxis(std::string_view axis, float value);
    void AddAxisDelta(std::string_view axis, float delta);
    void SetAxisRate(std::string_view axis, float perSecond);
    // Lets go of every held key and button and zeroes the analog values and rates.
    void ReleaseHeld();
    // Forgets this frame's presses and deltas.
    void EndFrame();

    const std::bitset<kKeyCodeCount>& heldKeys() const { return heldKeys_; }
    const std::bitset<kKeyCodeCount>& pressedKeys() const { return pressedKeys_; }
    const std::bitset<kMouseButtonCount>& heldButtons() const { return heldButtons_; }
    const std::bitset<kMouseButtonCount>& pressedButtons() const { return pressedButtons_; }
    const AxisMap& axes() const { return axes_; }
    const AxisMap& deltas() const { return deltas_; }
    const AxisMap& rates() const { return rates_; }

private:
    std::bitset<kKeyCodeCount> heldKeys_, pressedKeys_;
    std::bitset<kMouseButtonCount> heldButtons_, pressedButtons_;
    AxisMap axes_, deltas_, rates_;
};

// False, with one error line per bad code, for codes that are not keys or buttons.
bool IsValidKeyCode(int code);
bool IsValidMouseButton(int button);

}  // namespace engine
