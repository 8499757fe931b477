/*
 * A repeating tick refreshes the list of valuables in the box, their total and the button's
 * visibility. Extraction is a timed routine that works from the latest list: it lowers the pipe,
 * adds the items to the banked value, switches them off, raises the pipe, and then shows the
 * result, checks for a win and unlocks the button.
 */
#include "game/valuables/DrovikZone.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/UI_Manager.h"
#include "game/valuables/ExitButton.h"
#include "game/valuables/LoadBox.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;

void DrovikZone::Reflect(TypeBuilder<DrovikZone>& t) {
    t.Field("ZoneScale", &DrovikZone::ZoneScale);
    t.Field("Offset", &DrovikZone::Offset);
    t.Field("ValueableLayer", &DrovikZone::ValueableLayer);
    t.Field("ObjectsInZone", &DrovikZone::ObjectsInZone);
    t.Field("ValueText", &DrovikZone::ValueText);
    t.Field("ButtonHud", &DrovikZone::ButtonHud);
    t.Field("Pipe", &DrovikZone::Pipe);
    t.Field("PipeTarget", &DrovikZone::PipeTarget);
    t.Field("exitBtn", &DrovikZone::exitBtn);
    t.Method("ExtractUsingPipe", &DrovikZone::ExtractUsingPipe);
    t.Method("Tick", &DrovikZone::Tick);
}
REGISTER_TYPE(DrovikZone)

void DrovikZone::OnEnable() {
    PipeNormalPos = Pipe->position();
    PipeDownPos = PipeTarget->position();
    // Clearing pending calls first keeps a single tick running.
    CancelInvoke();
    InvokeRepeating("Tick", 1.f, 1.f);
}

void DrovikZone::OnDisable() {
    CancelInvoke();
}

void DrovikZone::Tick() {
    ListValuablesInBox(transform().position() + Offset, ZoneScale, ValueableLayer, cols,
                       ObjectsInZone);
    value_ = 0;
    // The list was just refilled with live items, so no alive check is made here.
    for (const auto& item : ObjectsInZone) value_ += item->ItemValue;
    bool hasItems = !ObjectsInZone.empty();
    ButtonHud->SetActive(hasItems);
    ValueText->text = std::to_string(value_) + " $";
}

void DrovikZone::ExtractUsingPipe() {
    StartRoutine(ExtractionSequence());
}

Routine DrovikZone::ExtractionSequence() {
    co_await Wait(1.f);
    Tween::Move(*Pipe, PipeDownPos, 0.4f).SetEase(Ease::Flash, 1.f);
    int currentVal = GameManager::instance->CurrentValue;
    // An item may have been destroyed since the last tick, hence the alive check. With 300 banked,
    // items of 250 and 100 give 650.
    for (const auto& item : ObjectsInZone)
        if (item.alive()) currentVal += item->ItemValue;
    GameManager::instance->CurrentValue = currentVal;
    for (const auto& item : ObjectsInZone)
        if (item.alive()) item->gameObject().SetActive(false);
    co_await Wait(3.f);
    Tween::Move(*Pipe, PipeNormalPos, 0.4f).SetEase(Ease::Flash, 1.f);
    UI_Manager::instance->CurrentAmount->text =
        "<color=green>$</color>" + std::to_string(currentVal);
    // The win check uses the total computed before the wait.
    if (currentVal >= GameManager::instance->TargetValue) UI_Manager::instance->WinGame();
    ObjectsInZone.clear();
    exitBtn->canInteract = true;
}
