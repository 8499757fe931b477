/*
 * Holds the journal that probes write to and registers Probe, so that scene files can set its
 * fields and events can call its methods by the names given here.
 */
#include "Probe.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine::testing {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Reflect(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label);
    t.Field("counter", &Probe::counter);
    // Both ends are allowed: a scene file may set 10, while 10.5 is refused.
    t.Field("speed", &Probe::speed).Range(0, 10);
    t.Field("other", &Probe::other);
    t.Field("buddy", &Probe::buddy);
    t.Field("numbers", &Probe::numbers);
    t.Field("crew", &Probe::crew);
    t.Field("OnSomething", &Probe::OnSomething);
    t.Method("Tick", &Probe::Tick);
    t.Method("Bump", &Probe::Bump);
    t.Method("Add", &Probe::Add);
    t.Method("Follow", &Probe::Follow);
    t.Method("Aim", &Probe::Aim);
}

REGISTER_TYPE(Probe)

}  // namespace engine::testing
