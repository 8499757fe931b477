// Asks for an interstitial each time it becomes active (a panel that carries it opens).
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class ShowInterstitial : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ShowInterstitial>&) {}
    void OnEnable() override;
};
