/*
 * Walks the player through an ordered list of objectives, with currentIndex as the one piece of
 * progress. SetupTutorial shows the current step, and game code such as a door calls NextTutorial
 * to finish it. That hides the step, raises its event, advances the index and schedules the next
 * SetupTutorial. Once the index passes the last step both calls do nothing.
 */
#include "game/level/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/menus/MusicController.h"

using namespace engine;

void TutorialObj::Reflect(TypeBuilder<TutorialObj>& t) {
    t.Field("TutorialTxt", &TutorialObj::TutorialTxt);
    t.Field("HudObj", &TutorialObj::HudObj);
    t.Field("OnComplete", &TutorialObj::OnComplete);
}
REGISTER_TYPE(TutorialObj)

void TutorialManager::Reflect(TypeBuilder<TutorialManager>& t) {
    t.Field("_TutorialObjs", &TutorialManager::_TutorialObjs);
    t.Field("currentIndex", &TutorialManager::currentIndex);
    t.Field("ObjectivePanel", &TutorialManager::ObjectivePanel);
    t.Field("ObjectiveTxt", &TutorialManager::ObjectiveTxt);
    // NextTutorial schedules this method by the same string, so the two names must stay equal.
    t.Method("SetupTutorial", &TutorialManager::SetupTutorial);
    t.Method("NextTutorial", &TutorialManager::NextTutorial);
}
REGISTER_TYPE(TutorialManager)

void TutorialManager::Awake() {
    if (!instance.alive()) instance = this;
}

void TutorialManager::Start() {
    SetupTutorial();
}

bool TutorialManager::HasCurrentStep() const {
    return currentIndex >= 0 && currentIndex < static_cast<int>(_TutorialObjs.size());
}

void TutorialManager::SetupTutorial() {
    if (!HasCurrentStep()) return;
    TutorialObj& step = _TutorialObjs[currentIndex];
    // HudObj is optional: a step may consist of text alone.
    if (step.HudObj) step.HudObj->SetActive(true);
    ObjectiveTxt->text = step.TutorialTxt;
    ObjectivePanel->SetActive(true);
}

void TutorialManager::NextTutorial() {
    if (!HasCurrentStep()) return;
    if (MusicController::instance.alive()) MusicController::instance->PlayDing();
    TutorialObj& step = _TutorialObjs[currentIndex];
    if (step.HudObj) step.HudObj->SetActive(false);
    ObjectivePanel->SetActive(false);
    // Listeners run before the index moves, so they still see the finished step as current. They
    // must not resize _TutorialObjs, because step refers into that vector.
    step.OnComplete.Invoke();
    ++currentIndex;
    // With three steps, finishing index 2 makes the index 3 and nothing more is scheduled.
    if (currentIndex < static_cast<int>(_TutorialObjs.size())) Invoke("SetupTutorial", 2.f);
}
