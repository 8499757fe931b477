/*
 * Each helper fetches the animator or agent from the manager at the moment of the call and
 * forwards to it only if it is there. Nothing is cached, so a component that goes away between two
 * calls is noticed by the next.
 */
#include "game/enemy/Drive.h"

#include "game/enemy/AI_Manager.h"

namespace drive {

void SetFloat(AI_Manager& manager, const char* name, float value) {
    if (engine::Animator* a = manager.anim.get()) a->SetFloat(name, value);
}

void SetBool(AI_Manager& manager, const char* name, bool value) {
    if (engine::Animator* a = manager.anim.get()) a->SetBool(name, value);
}

void SetTrigger(AI_Manager& manager, const char* name) {
    if (engine::Animator* a = manager.anim.get()) a->SetTrigger(name);
}

// Without an animator the answer is false, so the attack state sees no swing in progress and goes
// on to its next decision.
bool GetBool(const AI_Manager& manager, const char* name) {
    const engine::Animator* a = manager.anim.get();
    return a && a->GetBool(name);
}

void SetStopped(AI_Manager& manager, bool stopped) {
    if (engine::NavMeshAgent* a = manager.agent.get()) a->SetStopped(stopped);
}

void SetDestination(AI_Manager& manager, const engine::Vec3& target) {
    if (engine::NavMeshAgent* a = manager.agent.get()) a->SetDestination(target);
}

void ResetPath(AI_Manager& manager) {
    if (engine::NavMeshAgent* a = manager.agent.get()) a->ResetPath();
}

// False without an agent, so patrol goes on to its distance test instead of waiting for a path.
bool PathPending(const AI_Manager& manager) {
    const engine::NavMeshAgent* a = manager.agent.get();
    return a && a->pathPending();
}

void SetAgentEnabled(AI_Manager& manager, bool enabled) {
    if (engine::NavMeshAgent* a = manager.agent.get()) a->SetEnabled(enabled);
}

}  // namespace drive
