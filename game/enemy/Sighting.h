// What every watching state does when the vision test finds the player.
#pragma once

class AI_Manager;

// Shows "Hide From The Enemy" and switches the monster to its chase.
void ChaseOnSighting(AI_Manager& manager);
// Shows a hint on the level's UI, when the level has one.
void ShowMonsterHint(const char* text);
