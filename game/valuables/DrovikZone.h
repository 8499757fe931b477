// The extraction zone: counts the valuables in its box once a second and banks them through
// its pipe when its button is pressed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Text.h"

class ValueableObject;
class ExitButton;

class DrovikZone : public engine::Component {
public:
    engine::Vec3 ZoneScale{0.f};
    engine::Vec3 Offset{0.f};
    engine::LayerMask ValueableLayer;
    std::vector<engine::Ref<ValueableObject>> ObjectsInZone;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::GameObject> ButtonHud;
    engine::Ref<engine::Transform> Pipe;
    engine::Ref<engine::Transform> PipeTarget;
    engine::Ref<ExitButton> exitBtn;

    static void Reflect(engine::TypeBuilder<DrovikZone>& t);

    void OnEnable() override;
    void OnDisable() override;

    void ExtractUsingPipe();
    int value() const { return value_; }

private:
    void Tick();
    engine::Routine ExtractionSequence();

    std::vector<engine::Ref<engine::Collider>> cols;
    int value_ = 0;
    engine::Vec3 PipeNormalPos{0.f};
    engine::Vec3 PipeDownPos{0.f};
};
