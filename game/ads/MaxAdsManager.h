// A place for a third ad network; it has no fields and no operations.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class MaxAdsManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MaxAdsManager>&) {}
};
