/*
 * Resolves the JSON names in a scenario to live objects and components. LookUpObject sends a name
 * starting with '@' to a search by component type and any other to a search by path, and reports
 * the outcome as a status with a message. FindTargetObject reduces that to a pointer or a failure
 * text, and FindTargetComponent builds on it to pick a component of the object. The pointers
 * belong to the scenes, so look them up again for each use.
 */
#include "app/ScenarioTarget.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace app {

using json = nlohmann::json;
using namespace engine;

namespace {

// Searches the active scene, which may be null, and then the persistent one, so matches come back
// in that order.
std::vector<GameObject*> ObjectsWith(const TypeInfo& type) {
    std::vector<GameObject*> found;
    auto collect = [&](const Scene* scene) {
        if (!scene) return;
        for (GameObject* o : scene->objects())
            if (o->GetComponent(type)) found.push_back(o);
    };
    collect(SceneManager::GetActiveScene());
    collect(&SceneManager::PersistentScene());
    return found;
}

ObjectLookup ByComponent(const std::string& name) {
    ObjectLookup result;
    std::string typeName = name.substr(1);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        result.status = Lookup::Malformed;
        result.failure = "'" + name + "': no component type '" + typeName + "'";
        return result;
    }
    std::vector<GameObject*> found = ObjectsWith(*type);
    if (found.size() == 1) {
        result.status = Lookup::Found;
        result.object = found.front();
        return result;
    }
    // The status stays at its default, Missing. Only the message needs setting.
    if (found.empty()) {
        result.failure = "'" + name + "': no live object carries a " + typeName;
        return result;
    }
    result.status = Lookup::Ambiguous;
    result.failure =
        "'" + name + "': " + std::to_string(found.size()) + " objects carry a " + typeName + ":";
    // Lists each path so that the writer can pick one in place of the type name.
    for (size_t i = 0; i < found.size(); ++i)
        result.failure += (i ? ", '" : " '") + found[i]->Path() + "'";
    return result;
}

}  // namespace

ObjectLookup LookUpObject(const json& name) {
    ObjectLookup result;
    if (!name.is_string() || name.get<std::string>().empty()) {
        result.status = Lookup::Malformed;
        result.failure = "an object is named by a path or \"@Component\", got " + name.dump();
        return result;
    }
    std::string text = name.get<std::string>();
    // front() relies on the empty string having been refused above.
    if (text.front() == '@') return ByComponent(text);
    result.object = SceneManager::FindObject(text);
    result.status = result.object ? Lookup::Found : Lookup::Missing;
    if (!result.object) result.failure = "no object '" + text + "'";
    return result;
}

GameObject* FindTargetObject(const json& name, std::string& failure) {
    ObjectLookup found = LookUpObject(name);
    if (!found.object) failure = found.failure;
    return found.object;
}

Component* FindTargetComponent(const json& spec, std::string& failure) {
    json name = spec.contains("object") ? spec["object"] : json();
    GameObject* object = FindTargetObject(name, failure);
    if (!object) return nullptr;
    std::string type;
    // A "component" that is present but not a string leaves `type` empty and fails below; it does
    // not fall back on the '@' name. Only a missing key does, so "@GrabController" alone gives
    // "GrabController". Reading `name` as a string is sound here because the object lookup
    // succeeded.
    if (spec.contains("component") && spec["component"].is_string())
        type = spec["component"].get<std::string>();
    else if (!spec.contains("component") && name.get<std::string>().front() == '@')
        type = name.get<std::string>().substr(1);
    if (type.empty()) {
        failure = "\"component\" needs a component type name";
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Find(type);
    Component* component = info ? object->GetComponent(*info) : nullptr;
    // An unknown type and a known type the object lacks share this message.
    if (!component) failure = "object '" + object->Path() + "' has no component '" + type + "'";
    return component;
}

}  // namespace app
