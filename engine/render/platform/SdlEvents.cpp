/*
 * Turns SDL events into calls on the input layer, with pointer positions scaled to GL pixels
 * first. The left mouse button doubles as a pointer beside the fingers, which each hold a small
 * slot number from touch to release. Cursor state flows the other way: ApplyCursor carries it to
 * SDL and remembers what it applied. The mouse cases go by that applied mode, so a lock requested
 * during an event changes them only after the next ApplyCursor.
 */
#include "engine/render/platform/SdlEvents.h"

#include <algorithm>

#include "engine/input/Cursor.h"
#include "engine/input/InputEvents.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlKeyMap.h"
#include "engine/render/ScreenHooks.h"

namespace engine {

// Closing the window returns false just as quitting does; an event that is ignored or swallowed
// still returns true.
bool SdlEventTranslator::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send further key-downs. Dropping them gives one KeyDown per
            // press and keeps a held Escape from flipping the lock over and over.
            if (e.key.repeat) break;
            // On a desktop, Escape frees a locked cursor (so the pointer can reach the UI)
            // and locks it again.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)
                Cursor::SetLockState(Cursor::lockState() == CursorLockMode::Locked
                                         ? CursorLockMode::None
                                         : CursorLockMode::Locked);
            KeyCode code = KeyCodeFromSdl(e.key.keysym.sym);
            if (code == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN)
                InputEvents::KeyDown(code);
            else
                InputEvents::KeyUp(code);
            break;
        }
        case SDL_MOUSEMOTION: {
            // Touches arrive as finger events too; their mouse copies would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Relative motion is passed on in SDL's own units whether or not a button is down;
            // only the pointer position below is scaled to pixels.
            InputEvents::MouseMove(static_cast<float>(e.motion.xrel),
                                   static_cast<float>(e.motion.yrel));
            if (leftDown_ && !relative_) {
                float x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
                ToPixels(x, y);
                // Kept because ApplyCursor may have to end the drag with no event at hand to give
                // a position.
                lastPointer_ = {x, y};
                InputEvents::PointerMove(kMousePointerId, x, y);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int button = MouseButtonFromSdl(e.button.button);
            float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
            ToPixels(x, y);
            // The hook sees the press before the input layer does. A press it takes leaves
            // leftDown_ unset, so the matching release sends no PointerUp.
            if (button == 0 && down &&
                ScreenHooks::TakesPointer({x, y}, Screen::width(), Screen::height()))
                break;
            if (button >= 0) InputEvents::MouseButton(button, down);
            // The left button also acts as a pointer on the on-screen controls, unless the
            // cursor is locked for looking around.
            if (button == 0) lastPointer_ = {x, y};
            // A release counts only while leftDown_ is set, so a drag that ApplyCursor has already
            // ended does not end twice.
            if (button == 0 && (down || leftDown_) && !relative_) {
                if (down)
                    InputEvents::PointerDown(kMousePointerId, x, y);
                else
                    InputEvents::PointerUp(kMousePointerId, x, y);
            }
            if (button == 0) leftDown_ = down && !relative_;
            break;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            // SDL reports flipped ("natural") scrolling with the sign reversed; negating it gives
            // one meaning of up for both settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            InputEvents::Scroll(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window.
            float x = e.tfinger.x * static_cast<float>(Screen::width());
            // This already yields GL pixels, so ToPixels must not be applied as well: 0.25 across
            // a 1920-pixel screen is x = 480.
            float y = e.tfinger.y * static_cast<float>(Screen::height());
            if (e.type == SDL_FINGERDOWN) {
                if (ScreenHooks::TakesPointer({x, y}, Screen::width(), Screen::height())) break;
                // The slot is claimed only once the hook has let the touch through. A finger it
                // took owns no slot, so its later motion and release stop at the negative slot
                // below.
                InputEvents::PointerDown(FingerSlot(e.tfinger.fingerId, true), x, y);
            } else {
                int slot = FingerSlot(e.tfinger.fingerId, false);
                if (slot < 0) break;
                if (e.type == SDL_FINGERMOTION) {
                    InputEvents::PointerMove(slot, x, y);
                } else {
                    InputEvents::PointerUp(slot, x, y);
                    // Erased after the release is sent, which frees the number for the next
                    // finger.
                    fingers_.erase(e.tfinger.fingerId);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    InputEvents::Focus(true);
                    ScreenHooks::CameToForeground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Motion and release after this no longer act as the pointer until the button
                    // is pressed anew.
                    leftDown_ = false;
                    InputEvents::Focus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    OnResized();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

// SDL is called only when the wanted state differs from the one last applied, so repeated calls
// cost little.
void SdlEventTranslator::ApplyCursor() {
    bool relative = Cursor::lockState() == CursorLockMode::Locked;
    if (relative != relative_) {
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
        relative_ = relative;
        // A drag the lock cuts short still ends, or its control would stay held.
        if (relative && leftDown_)
            InputEvents::PointerUp(kMousePointerId, lastPointer_.x, lastPointer_.y);
        // Cleared after the PointerUp above, so the real button release, when it comes, does not
        // send a second one.
        if (relative) leftDown_ = false;
    }
    // A locked cursor stays hidden even when the input layer asks for a visible one.
    bool shown = Cursor::visible() && !relative;
    if (shown != cursorShown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = shown;
    }
}

// Scales by the ratio of screen to window size: in a window 800 points wide with 1600 pixels, x =
// 100 becomes 200. A zero window size leaves the coordinate as it is instead of dividing by zero.
void SdlEventTranslator::ToPixels(float& x, float& y) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (windowW > 0) x *= static_cast<float>(Screen::width()) / static_cast<float>(windowW);
    if (windowH > 0) y *= static_cast<float>(Screen::height()) / static_cast<float>(windowH);
}

// A finger already known gets its slot back whatever `claim` says; an unknown one gets -1 unless
// it may claim.
int SdlEventTranslator::FingerSlot(SDL_FingerID finger, bool claim) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!claim) return -1;
    // The lowest id no finger holds, so ids stay small like a phone's touch indices.
    int slot = 0;
    // With slots 0 and 2 held, 0 is found taken and the search stops at 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [slot](const auto& held) { return held.second == slot; }))
        ++slot;
    fingers_[finger] = slot;
    return slot;
}

// Asks for the drawable size, not the window size in points, since ToPixels and the finger
// positions scale to Screen's pixels.
void SdlEventTranslator::OnResized() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::SetSize(w, h);
}

}  // namespace engine
