/*
 * Turns one stored integer into the active state of two objects. Enabling the component and
 * calling the reflected Refresh take the same path, and nothing here writes the preference.
 */
#include "engine/prefs/PreferenceSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void PreferenceSwitch::Reflect(TypeBuilder<PreferenceSwitch>& t) {
    t.Field("key", &PreferenceSwitch::key);
    t.Field("fallback", &PreferenceSwitch::fallback);
    t.Field("whenSet", &PreferenceSwitch::whenSet);
    t.Field("whenClear", &PreferenceSwitch::whenClear);
    t.Method("Refresh", &PreferenceSwitch::Refresh);
}
REGISTER_TYPE(PreferenceSwitch)

void PreferenceSwitch::OnEnable() {
    Refresh();
}

void PreferenceSwitch::Refresh() {
    bool set = Preferences::GetInt(key, fallback) != 0;
    // Each reference is tested on its own, so a switch with one live object still works.
    if (whenSet.alive()) whenSet->SetActive(set);
    if (whenClear.alive()) whenClear->SetActive(!set);
}

}  // namespace engine
