/*
 * Clones an object by writing its tree to a JSON spec and letting SceneLoader build that spec like
 * scene data. Ids are assigned to the whole tree before anything is written, because WriteRef uses
 * them to tell inner references from outer ones. The built copy stays suspended until its parent
 * and pose are set.
 */
#include "engine/reflect/Instantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Numbers the tree depth first with one shared counter, so ids stay unique even where siblings
// share a name. A root with two children, the first having a child of its own, gets c0, c0/c1,
// c0/c1/c2 and c0/c3.
void AssignIds(const GameObject& object, const std::string& parentId, WriteContext& w, int& next) {
    std::string full = parentId;
    if (!full.empty()) full += '/';
    full += 'c';
    full += std::to_string(next++);
    w.ids[&object] = full;
    for (int i = 0; i < object.childCount(); ++i) AssignIds(object.child(i), full, w, next);
}

json WriteObject(const GameObject& object, WriteContext& w) {
    const std::string& full = w.ids[&object];
    json spec;
    size_t slash = full.rfind('/');
    // Only the last segment is written, since the builder joins parent ids again: c0/c1 is written
    // as c1 and rebuilt as c0/c1, matching the ids in the references.
    spec["id"] = slash == std::string::npos ? full : full.substr(slash + 1);
    spec["name"] = object.name();
    spec["tag"] = object.tag();
    spec["layer"] = object.layer();
    spec["active"] = object.activeSelf();
    const Transform& t = object.transform();
    WriteContext& ctx = w;
    spec["position"] = Codec<Vec3>::Write(t.localPosition(), ctx);
    spec["rotation"] = Codec<Quat>::Write(t.localRotation(), ctx);
    spec["scale"] = Codec<Vec3>::Write(t.localScale(), ctx);
    json components = json::array();
    for (const auto& c : object.components()) {
        // The Transform is left out because its values are already written above as position,
        // rotation and scale.
        if (!c->alive() || dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* type = c->typeInfo();
        if (!type || !type->create) continue;  // code-only components are not copied
        json entry;
        entry["type"] = type->name;
        entry["enabled"] = c->enabled();
        for (const FieldInfo* f : type->AllFields())
            entry[f->name] = f->write(static_cast<const Component*>(c.get()), w);
        components.push_back(entry);
    }
    spec["components"] = components;
    json children = json::array();
    for (int i = 0; i < object.childCount(); ++i)
        children.push_back(WriteObject(object.child(i), w));
    spec["children"] = children;
    return spec;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, std::optional<Vec3> position,
                        std::optional<Quat> rotation, Transform* parent) {
    if (!original.alive()) {
        Log::Error("Instantiate: the template object has been destroyed");
        return nullptr;
    }
    WriteContext w;
    int next = 0;
    AssignIds(original, "", w, next);
    json spec = WriteObject(original, w);

    Scene* scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
    if (!scene) scene = &SceneManager::ActiveSceneOrCreate();
    std::string error;
    GameObject* copy = SceneLoader::BuildObject(spec, "clone of " + original.Path(), *scene, error);
    if (!copy) {
        Log::Error("Instantiate failed: " + error);
        return nullptr;
    }
    Vec3 pos = position.value_or(original.transform().position());
    Quat rot = rotation.value_or(original.transform().rotation());
    // Parent before pose: the pose is in world space, so setting it last keeps attaching from
    // shifting it.
    if (parent) copy->transform().SetParent(parent, false);
    copy->transform().SetPositionAndRotation(pos, rot);
    // Resumed last, so that creation calls see the final parent, pose and resolved references.
    Lifecycle::Resume(*copy);
    return copy;
}

}  // namespace engine
