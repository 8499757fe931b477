// The states' writes to the monster's animator and agent. Either may be missing (a scene
// without an animator, an agent removed by Caught): the write is then skipped, so a state
// change always completes.
#pragma once

#include "engine/core/Math.h"

class AI_Manager;

namespace drive {

void SetFloat(AI_Manager& manager, const char* name, float value);
void SetBool(AI_Manager& manager, const char* name, bool value);
void SetTrigger(AI_Manager& manager, const char* name);
bool GetBool(const AI_Manager& manager, const char* name);

void SetStopped(AI_Manager& manager, bool stopped);
void SetDestination(AI_Manager& manager, const engine::Vec3& target);
void ResetPath(AI_Manager& manager);
bool PathPending(const AI_Manager& manager);
void SetAgentEnabled(AI_Manager& manager, bool enabled);

}  // namespace drive
