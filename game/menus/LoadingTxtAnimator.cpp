/*
 * Enabling the component schedules Tick under the name registered in Reflect, and Tick advances a
 * counter and rebuilds the label from it.
 */
#include "game/menus/LoadingTxtAnimator.h"

#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void LoadingTxtAnimator::Reflect(TypeBuilder<LoadingTxtAnimator>& t) {
    t.Field("Txt", &LoadingTxtAnimator::Txt);
    t.Method("Tick", &LoadingTxtAnimator::Tick);
}
REGISTER_TYPE(LoadingTxtAnimator)

void LoadingTxtAnimator::OnEnable() {
    // Clears any earlier schedule first, so that only one repeat drives the counter.
    CancelInvoke();
    InvokeRepeating("Tick", 0.5f, 0.5f);
}

void LoadingTxtAnimator::OnDisable() {
    CancelInvoke();
}

void LoadingTxtAnimator::Tick() {
    // Runs 0, 1, 2, 3 and back to 0, since 3 + 1 == 4 wraps.
    currentIndex = currentIndex + 1 == 4 ? 0 : currentIndex + 1;
    Txt->text = "Loading ";
    for (int i = 0; i < currentIndex; ++i) Txt->text += " .";
}
