// Test components that write what happens to them into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"

namespace engine::testing {

std::vector<std::string>& Journal();

class Probe : public Component {
public:
    std::string label = "probe";
    int counter = 0;
    float speed = 1.f;
    Ref<GameObject> other;
    Ref<Probe> buddy;
    std::vector<int> numbers;
    // Has no entry in Reflect, so a scene file cannot set it directly; a bound Aim call does.
    Vec2 aim{0.f};
    std::vector<Ref<Probe>> crew;
    SceneEvent OnSomething;

    static void Reflect(TypeBuilder<Probe>& t);

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted rather than noted, so the journal holds no entry per frame and stays short enough to
    // compare whole.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Tick() { Note("Tick"); }
    void Bump() { ++counter; }
    void Add(int n) { counter += n; }
    void Follow(Probe* p) { buddy = p; }
    void Aim(Vec2 v) { aim = v; }
    void Raise() { OnSomething.Invoke(); }

    // Uses the label as it is at the time of the call, so entries made before a label is set begin
    // with "probe.".
    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
    int updates = 0;
};

}  // namespace engine::testing
