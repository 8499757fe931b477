/*
 * Holds the steps the watching states share; without a live UI_Manager the hint is skipped but the
 * chase still starts.
 */
#include "game/enemy/Sighting.h"

#include "game/enemy/AI_Manager.h"
#include "game/enemy/ChaseState.h"
#include "game/level/UI_Manager.h"

void ShowMonsterHint(const char* text) {
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->ShowHint(text);
}

void ChaseOnSighting(AI_Manager& manager) {
    ShowMonsterHint("Hide From The Enemy");
    manager.ChangeState(manager.chaseState.get());
}
