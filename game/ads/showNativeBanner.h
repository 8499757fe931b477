// While it is active the native banner replaces the banner (a panel that carries it shows
// the native banner while it is open).
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class showNativeBanner : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<showNativeBanner>&) {}
    void OnEnable() override;
    void OnDisable() override;
};
