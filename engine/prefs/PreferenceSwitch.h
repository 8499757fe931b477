// Shows one of two objects by a stored integer preference: `whenSet` while the value of
// `key` is not 0, `whenClear` while it is 0 (`fallback` stands in for an absent key). It
// looks when enabled and on Refresh, which a button binds after it changes the value.
// Menus use it so that an on/off control shows the state that is stored.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class PreferenceSwitch : public Component {
public:
    std::string key;
    int fallback = 0;
    Ref<GameObject> whenSet;
    Ref<GameObject> whenClear;

    static void Reflect(TypeBuilder<PreferenceSwitch>& t);

    void OnEnable() override;
    void Refresh();
};

}  // namespace engine
