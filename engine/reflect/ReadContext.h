// State shared by the field readers and writers while a scene, a prefab, a clone or a
// JSON record is read or written: where we are (for error lines) and the references
// that wait until every object exists.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

class ReadContext {
public:
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
    std::string error;
    // Prefab instances rewrite their inner ids: refs read inside a prefab are relative to it.
    std::string scope;
    // JSON records: a value of the wrong type leaves the field as it was instead of failing.
    bool lenient = false;

    bool failed() const { return !error.empty(); }
    // Records the first failure with its place; always returns false.
    bool Fail(const std::string& what);

    using Resolver = std::function<bool(GameObject& target, ReadContext& ctx)>;
    // Resolves `id` (within the current scope) once every object exists.
    void DeferRef(const std::string& id, Resolver resolver);
    // Resolves every deferred reference with `find`; false (and error) on the first failure.
    bool ResolveAll(const std::function<GameObject*(const std::string& id)>& find);
    bool hasDeferred() const { return !deferred_.empty(); }

private:
    struct Deferred {
        std::string id;
        std::string file, objectPath, component, field;
        Resolver resolver;
    };
    std::vector<Deferred> deferred_;
};

class WriteContext {
public:
    // Objects of the tree being written, by pointer, with the ids they are written under.
    std::unordered_map<const GameObject*, std::string> ids;
    // A reference to an object of the tree becomes {"ref": id}; anything else keeps
    // pointing at the original through {"handle": [index, generation]}.
    nlohmann::json WriteRef(const Object* target, const GameObject* owner, const char* component);
};

}  // namespace engine
