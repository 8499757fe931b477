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

    // Where the value being read lives: steps from the component `owner` (or from `root` for
    // a record that belongs to no component) down through fields and list elements. A
    // deferred reference keeps these steps instead of a pointer, so a list that grows or is
    // read again (a prefab override) before references resolve leaves nothing dangling.
    using Step = std::function<void*(void* from)>;  // null when the place no longer exists
    ObjectHandle owner;
    void* root = nullptr;

    // Enters a field or an element for as long as it lives. `key` names a component's field
    // (its FieldInfo) so that references waiting on it can be forgotten when it is read again.
    class Place {
    public:
        Place(ReadContext& ctx, Step step, const void* key = nullptr);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        ReadContext& ctx_;
    };

    bool inPlace() const { return !place_.empty(); }

    // `slot` is the value that was being read when the reference was deferred.
    using Resolver = std::function<bool(GameObject& target, void* slot, ReadContext& ctx)>;
    // Resolves `id` (within the current scope) once every object exists.
    void DeferRef(const std::string& id, Resolver resolver);
    // Drops the references still waiting on this field of this component.
    void ForgetDeferred(ObjectHandle component, const void* key);
    // Resolves every deferred reference with `find`; false (and error) on the first failure.
    // A reference whose place has gone (its list was replaced by a shorter one) is dropped.
    bool ResolveAll(const std::function<GameObject*(const std::string& id)>& find);
    bool hasDeferred() const { return !deferred_.empty(); }

private:
    struct PlaceStep {
        Step step;
        const void* key;
    };
    struct Deferred {
        std::string id;
        std::string file, objectPath, component, field;
        ObjectHandle owner;
        void* root;
        std::vector<PlaceStep> place;
        Resolver resolver;
    };
    void* Locate(const Deferred& d) const;

    std::vector<PlaceStep> place_;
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
