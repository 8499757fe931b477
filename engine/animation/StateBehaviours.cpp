/*
 * Maps type names to factories for state behaviours.
 */
#include "engine/animation/StateBehaviours.h"

#include <map>
#include <string>

namespace engine {
namespace {

// Built on first call, because registrations run during static initialisation, whose order across
// .cpp files is not fixed.
std::map<std::string, StateBehaviourFactory, std::less<>>& Factories() {
    static std::map<std::string, StateBehaviourFactory, std::less<>> factories;
    return factories;
}

}  // namespace

void StateBehaviours::Register(const TypeInfo& type, StateBehaviourFactory create) {
    // Registering a name again replaces its factory.
    Factories()[type.name] = create;
}

StateBehaviourFactory StateBehaviours::Find(std::string_view typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second;
}

}  // namespace engine
