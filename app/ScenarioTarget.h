// How scenario files name objects and components. An object is named by its path from a
// root ("Canvas/HUD/GrabBtn"), in the loaded scene or among the persistent objects, or by a
// component type it carries ("@GrabController": the one live object with that component).
// A component is {"object": name, "component": type}; with an "@Type" object the component
// may be left out and is that type.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace app {

enum class Lookup { Found, Missing, Ambiguous, Malformed };

struct ObjectLookup {
    Lookup status = Lookup::Missing;
    engine::GameObject* object = nullptr;
    std::string failure;  // why nothing was found; names every match when there are several
};

ObjectLookup LookUpObject(const nlohmann::json& name);
// The object, or null with the lookup's failure.
engine::GameObject* FindTargetObject(const nlohmann::json& name, std::string& failure);
// The component that `spec` names, or null with `failure`.
engine::Component* FindTargetComponent(const nlohmann::json& spec, std::string& failure);

}  // namespace app
