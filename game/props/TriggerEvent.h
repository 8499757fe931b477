// A one-shot trigger volume: the first collider with the tag that enters raises the event,
// and the volume switches itself off for good.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"

class TriggerEvent : public engine::Component {
public:
    std::string TagName;
    engine::SceneEvent OnTriggerEvent;

    static void Reflect(engine::TypeBuilder<TriggerEvent>& t);

    void OnTriggerEnter(engine::Collider& other) override;

    // Set once the volume has fired; never cleared (readable by tests and scenarios).
    bool Triggered = false;
};
