// The "Loading " label of the loading panels: one to three dots, a step every half second
// while it is shown; the count carries over from one showing to the next.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Text.h"

class LoadingTxtAnimator : public engine::Component {
public:
    engine::Ref<engine::Text> Txt;

    static void Reflect(engine::TypeBuilder<LoadingTxtAnimator>& t);

    void OnEnable() override;
    void OnDisable() override;

    void Tick();

private:
    int currentIndex = 0;  // dot pieces shown, 0 to 3
};
