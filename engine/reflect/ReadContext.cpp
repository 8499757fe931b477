/*
 * Composes error lines from the current place, queues references under full ids together with that
 * place, and turns pointers into JSON references when writing.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/core/GameObject.h"

namespace engine {

bool ReadContext::Fail(const std::string& what) {
    if (!error.empty()) return false;
    std::string where = file.empty() ? std::string("JSON") : file;
    if (!objectPath.empty()) where += ": object '" + objectPath + "'";
    if (!component.empty()) where += ": " + component;
    // Gives "Mover.speed" for a component field and just "tag" for a property of the object
    // itself.
    if (!field.empty()) where += (component.empty() ? ": " : ".") + field;
    error = where + ": " + what;
    return false;
}

void ReadContext::DeferRef(const std::string& id, Resolver resolver) {
    // With scope "car", "." becomes "car", "wheel" becomes "car/wheel" and "/road" becomes "road".
    std::string full = id;
    if (id == ".")
        full = scope;
    else if (!scope.empty() && id.rfind("/", 0) != 0)
        full = scope + "/" + id;
    if (!full.empty() && full[0] == '/') full = full.substr(1);
    deferred_.push_back(Deferred{full, file, objectPath, component, field, std::move(resolver)});
}

bool ReadContext::ResolveAll(const std::function<GameObject*(const std::string& id)>& find) {
    for (auto& d : deferred_) {
        // Puts back the place where the reference was read, so a failure here names that field and
        // not the last one built.
        file = d.file;
        objectPath = d.objectPath;
        component = d.component;
        field = d.field;
        GameObject* target = find(d.id);
        if (!target) return Fail("no object with id '" + d.id + "'");
        if (!d.resolver(*target, *this)) return false;
    }
    deferred_.clear();
    return true;
}

nlohmann::json WriteContext::WriteRef(const Object* target, const GameObject* owner,
                                      const char* component) {
    if (!target) return nullptr;
    // Looked up by owner, so a component counts as inside the tree when its game object does.
    auto it = ids.find(owner);
    if (it != ids.end()) {
        // The leading slash makes DeferRef ignore any scope.
        nlohmann::json j = {{"ref", "/" + it->second}};
        if (component) j["component"] = component;
        return j;
    }
    return {{"handle", {target->handle().index, target->handle().generation}}};
}

}  // namespace engine
