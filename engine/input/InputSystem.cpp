/*
 * Merges all input sources into one state per frame. BeginFrame first routes the queued pointer
 * and focus events, then settles: held bits from the platform, scripted and touch sources are
 * combined and compared with the previous frame's to find downs and ups, and each axis is reduced
 * to a smoothed and a raw value. Routing comes first so that whatever a handler sets on a source
 * counts in the same frame. Touch sources are keyed by their owner's handle and dropped once that
 * owner can't be looked up.
 */
#include "engine/input/InputSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Packs the index into the high 32 bits and the generation into the low 32, which HandleOf
// reverses: index 2, generation 5 gives 0x200000005. Handles that share an index but differ in
// generation get separate sources.
uint64_t KeyOf(const Object& owner) {
    ObjectHandle h = owner.handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

ObjectHandle HandleOf(uint64_t key) {
    return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu)};
}

float ValueIn(const AxisMap& map, std::string_view axis) {
    auto it = map.find(axis);
    return it == map.end() ? 0.f : it->second;
}

void CollectComponents(Scene* scene, std::vector<ObjectHandle>& out) {
    if (!scene) return;
    for (GameObject* object : scene->objects())
        for (const auto& c : object->components())
            if (c->alive() && c->isActiveAndEnabled()) out.push_back(c->handle());
}

}  // namespace

InputSystem& InputSystem::Get() {
    return Engine::Get().GetSystem<InputSystem>();
}

InputSource& InputSystem::touch(const Object& owner) {
    // The first call for an owner creates an empty source.
    return touch_[KeyOf(owner)];
}

void InputSystem::ReleaseTouch(const Object& owner) {
    // Whatever this source held reads as up at the next settling, unless another source still
    // holds it.
    touch_.erase(KeyOf(owner));
}

void InputSystem::ReportOnce(const std::string& text) {
    // The whole text is the key, so each bad name or code gets its own single line.
    if (reported_.insert(text).second) Log::Error(text);
}

void InputSystem::QueuePointer(const PointerEvent& event) {
    queue_.push_back({false, false, event});
}

void InputSystem::QueueFocus(bool focused) {
    queue_.push_back({true, focused, {}});
}

void InputSystem::BeginFrame() {
    RouteQueued();
    Settle();
}

void InputSystem::RouteQueued() {
    // Routing may queue more (a control that scripts a pointer); those wait a frame.
    std::vector<Queued> events;
    // Handlers push onto the emptied queue_, which leaves the list being walked here untouched.
    events.swap(queue_);
    for (const Queued& e : events) {
        if (e.isFocus) {
            BroadcastFocus(e.focused);
            continue;
        }
        // Set before routing, so a handler that asks for the pointer position gets this event's.
        pointerPosition_ = e.pointer.position;
        if (router_) router_->Route(e.pointer);
    }
}

void InputSystem::BroadcastFocus(bool focused) {
    // Set before the callbacks, so isFocused() already agrees with the value they receive.
    focused_ = focused;
    std::vector<ObjectHandle> targets;
    CollectComponents(SceneManager::GetActiveScene(), targets);
    CollectComponents(&SceneManager::PersistentScene(), targets);
    for (ObjectHandle h : targets) {
        // Handles are collected up front and looked up again here, because an earlier callback may
        // have destroyed or disabled this component.
        auto* c = static_cast<Component*>(Object::Lookup(h));
        if (!c || !c->isActiveAndEnabled()) continue;
        Engine::Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
    focusChanged_.Raise(focused);
}

void InputSystem::Settle() {
    // Must run before the pointers are gathered below; erasing afterwards would leave some of them
    // dangling.
    std::erase_if(touch_, [](const auto& entry) { return !Object::Lookup(HandleOf(entry.first)); });
    std::vector<InputSource*> sources = {&platform_, &scripted_};
    for (auto& [key, source] : touch_) sources.push_back(&source);

    std::bitset<kKeyCodeCount> held, pressed;
    std::bitset<kMouseButtonCount> buttons, buttonPresses;
    for (InputSource* s : sources) {
        // A press counts as held, so a key tapped between two frames is held and down now, and up
        // in the next frame.
        held |= s->heldKeys() | s->pressedKeys();
        pressed |= s->pressedKeys();
        buttons |= s->heldButtons() | s->pressedButtons();
        buttonPresses |= s->pressedButtons();
    }
    // Compares with the previous frame, so held_ may be replaced only after both edges are taken.
    // Adding the presses catches a key released and pressed again between frames: it was held
    // before and is held now, yet still reads as down.
    down_ = (held & ~held_) | pressed;
    up_ = held_ & ~held;
    held_ = held;
    buttonDown_ = (buttons & ~buttonHeld_) | buttonPresses;
    buttonUp_ = buttonHeld_ & ~buttons;
    buttonHeld_ = buttons;

    float dt = Time::unscaledDeltaTime();
    for (const AxisSetup& setup : Axes()) {
        int i = static_cast<int>(setup.id);
        float analog = 0.f, deltas = 0.f, rates = 0.f;
        for (InputSource* s : sources) {
            analog += ValueIn(s->axes(), setup.name);
            deltas += ValueIn(s->deltas(), setup.name);
            rates += ValueIn(s->rates(), setup.name);
        }
        if (!setup.keyDriven) {
            // No clamp here: mouse and scroll deltas may exceed 1.
            smoothed_[i] = raw_[i] = analog + deltas + rates * dt;
            continue;
        }
        auto anyHeld = [&](const std::array<KeyCode, 2>& keys) {
            return held[ToInt(keys[0])] || held[ToInt(keys[1])];
        };
        // Opposite keys held together cancel to 0.
        float digital =
            (anyHeld(setup.positiveKeys) ? 1.f : 0.f) - (anyHeld(setup.negativeKeys) ? 1.f : 0.f);
        // The ramp is stored apart from the smoothed result, so analog input never disturbs it.
        keyRamp_[i] = StepKeyAxis(keyRamp_[i], digital, dt);
        analog = math::Clamp(analog + deltas + rates * dt, -1.f, 1.f);
        // A tie goes to the keys. With a ramp of 0.3, a held positive key and analog -0.5, the
        // smoothed value is -0.5 but the raw one is 1.
        smoothed_[i] = std::fabs(analog) > std::fabs(keyRamp_[i]) ? analog : keyRamp_[i];
        raw_[i] = std::fabs(analog) > std::fabs(digital) ? analog : digital;
    }
    // Presses and deltas are cleared only after every axis has read them; clearing them is what
    // keeps them to one frame.
    for (InputSource* s : sources) s->EndFrame();
}

bool InputSystem::key(int code) const {
    // The check comes first, so a bad code is reported and reads false without touching the
    // bitset.
    return IsValidKeyCode(code) && held_[code];
}
bool InputSystem::keyDown(int code) const {
    return IsValidKeyCode(code) && down_[code];
}
bool InputSystem::keyUp(int code) const {
    return IsValidKeyCode(code) && up_[code];
}
bool InputSystem::mouseButton(int button) const {
    return IsValidMouseButton(button) && buttonHeld_[button];
}
bool InputSystem::mouseButtonDown(int button) const {
    return IsValidMouseButton(button) && buttonDown_[button];
}
bool InputSystem::mouseButtonUp(int button) const {
    return IsValidMouseButton(button) && buttonUp_[button];
}

float InputSystem::axis(AxisId id, bool raw) const {
    int i = static_cast<int>(id);
    return raw ? raw_[i] : smoothed_[i];
}

}  // namespace engine
