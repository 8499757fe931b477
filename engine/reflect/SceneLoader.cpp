/*
 * Turns JSON object specs into suspended game objects and connects the references between them. A
 * Builder walks the specs depth first: it creates an object, sets its properties, adds its
 * components, applies a prefab instance's changes and then builds the children. References met on
 * the way wait in the ReadContext and are resolved through the Builder's id map once the last
 * object is built. The first failure stays in the ReadContext and stops the walk. Objects made
 * before it are still in the scene: BuildObject destroys them itself, while LoadJson hands them
 * back in `roots`.
 */
#include "engine/reflect/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Paths.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/TextExcerpt.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

using json = nlohmann::json;

class Builder {
public:
    Builder(Scene& scene, ReadContext& ctx) : scene_(scene), ctx_(ctx) {}

    // Null means that no object was made and ctx_ holds the reason. A non-null result may still be
    // half built, because BuildPlain returns its object even after a failure, so callers check
    // ctx_.failed() as well.
    GameObject* Build(const json& spec, GameObject* parent, const std::string& parentId) {
        if (!spec.is_object()) {
            ctx_.Fail("an object must be a JSON object");
            return nullptr;
        }
        // depth_ counts the Build calls already open: a root sees 0 and an object at the 256th
        // level sees 255, so the 257th level is refused. Children inside prefabs count too.
        if (depth_ >= SceneLoader::kMaxObjectDepth) {
            ctx_.Fail("objects nested deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) +
                      " levels");
            return nullptr;
        }
        ++depth_;
        GameObject* built = spec.contains("prefab") ? BuildPrefab(spec, parent, parentId)
                                                    : BuildPlain(spec, parent, parentId, nullptr);
        --depth_;
        return built;
    }

    std::unordered_map<std::string, GameObject*> ids;

private:
    GameObject* BuildPrefab(const json& instance, GameObject* parent, const std::string& parentId) {
        if (!instance["prefab"].is_string()) {
            ctx_.Fail("\"prefab\" must be a path");
            return nullptr;
        }
        std::string path = instance["prefab"].get<std::string>();
        // chain_ holds the prefabs still open around this one. With a.json open and b.json open
        // inside it, an instance of a.json in b.json is found here and reported as a.json ->
        // b.json -> a.json.
        if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
            std::string names;
            for (const std::string& p : chain_) names += Excerpt(p) + " -> ";
            ctx_.Fail("prefab cycle: " + names + Excerpt(path));
            return nullptr;
        }
        const json* prefab = LoadPrefab(path);
        if (!prefab) return nullptr;
        // A copy, so that the instance's keys do not change the cached document that later
        // instances start from.
        json spec = (*prefab)["object"];
        // Plain keys of the instance replace the prefab's whole value, so a "position" is not
        // merged axis by axis. The skipped keys are handled by ApplyOverrides and BuildPlain. An
        // unknown key is copied as well and then refused by BuildPlain.
        for (auto& [key, value] : instance.items()) {
            if (key == "prefab" || key == "components" || key == "children" ||
                key == "addComponents")
                continue;
            spec[key] = value;
        }
        // An id in the prefab file goes before the instance's name: two instances under one parent
        // that give only names would share that id and fail as duplicates, so they need ids of
        // their own.
        if (!spec.contains("id") && instance.contains("name")) spec["id"] = instance["name"];
        std::string savedFile = ctx_.file;
        std::string savedScope = ctx_.scope;
        std::string id = OwnId(spec);
        std::string fullId = parentId.empty() ? id : parentId + "/" + id;
        ctx_.file = (Paths::Assets() / path).string();
        ctx_.scope = fullId;
        Overrides overrides{&instance, savedFile, savedScope};
        chain_.push_back(path);
        GameObject* object = BuildPlain(spec, parent, parentId, &overrides);
        chain_.pop_back();
        ctx_.file = savedFile;
        ctx_.scope = savedScope;
        return object;
    }

    struct Overrides {
        const json* instance;
        std::string file;
        std::string scope;
    };

    const json* LoadPrefab(const std::string& path) {
        auto it = prefabs_.find(path);
        if (it != prefabs_.end()) return &it->second;
        json doc;
        std::string error;
        std::filesystem::path file;
        if (!Paths::AssetFile(path, file, error)) {
            ctx_.Fail("prefab " + error);
            return nullptr;
        }
        if (!ReadJsonFile(file, doc, error)) {
            ctx_.Fail("prefab " + error);
            return nullptr;
        }
        if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
            ctx_.Fail("prefab '" + Excerpt(path) + "' needs an \"object\"");
            return nullptr;
        }
        return &prefabs_.emplace(path, std::move(doc)).first->second;
    }

    // An "id" or "name" that is not a string is passed over like a missing one. Siblings with
    // neither both become "GameObject", and the second is refused as a duplicate.
    static std::string OwnId(const json& spec) {
        if (spec.contains("id") && spec["id"].is_string()) return spec["id"].get<std::string>();
        if (spec.contains("name") && spec["name"].is_string())
            return spec["name"].get<std::string>();
        return "GameObject";
    }

    GameObject* BuildPlain(const json& spec, GameObject* parent, const std::string& parentId,
                           const Overrides* overrides) {
        // "prefab" and "addComponents" are not in the list, since they are dealt with outside
        // plain specs. So a prefab file's top object cannot itself be an instance of another
        // prefab, but its children can.
        static const char* kKeys[] = {"id",       "name",     "tag",   "layer",      "active",
                                      "position", "rotation", "scale", "components", "children"};
        for (auto& [key, value] : spec.items()) {
            bool known = false;
            for (const char* k : kKeys) known = known || key == k;
            if (!known) {
                ctx_.objectPath = parent ? parent->Path() : "";
                ctx_.Fail("unknown key '" + Excerpt(key) + "'");
                return nullptr;
            }
        }
        std::string name = spec.contains("name") && spec["name"].is_string()
                               ? spec["name"].get<std::string>()
                               : OwnId(spec);
        std::string fullId = parentId.empty() ? OwnId(spec) : parentId + "/" + OwnId(spec);

        // From here on a failure returns the object instead of null, so that it reaches the caller
        // through its root and can be destroyed.
        GameObject& object = GameObject::CreateSuspended(name, scene_, parent);
        ctx_.objectPath = object.Path();
        ctx_.component.clear();
        ctx_.field.clear();
        if (!ids.emplace(fullId, &object).second) {
            ctx_.Fail("duplicate id '" + Excerpt(fullId) + "'");
            return &object;
        }
        if (!ReadObjectProperties(spec, object)) return &object;

        if (spec.contains("components")) {
            if (!spec["components"].is_array()) {
                ctx_.Fail("\"components\" must be a list");
                return &object;
            }
            for (const json& c : spec["components"])
                if (!BuildComponent(c, object, overrides)) return &object;
        }
        // After the prefab's own components, which the overrides look up, and before any child is
        // built.
        if (overrides && !ApplyOverrides(*overrides, object)) return &object;

        auto buildChildren = [&](const json& children) {
            if (!children.is_array()) {
                ctx_.Fail("\"children\" must be a list");
                return false;
            }
            for (const json& child : children) {
                GameObject* built = Build(child, &object, fullId);
                if (!built || ctx_.failed()) return false;
            }
            return true;
        };
        if (spec.contains("children") && !buildChildren(spec["children"])) return &object;
        if (overrides && overrides->instance->contains("children")) {
            // The instance's own children belong to the file that places the prefab, so
            // they are outside the prefab for the cycle check too.
            std::string file = ctx_.file, scope = ctx_.scope;
            // References in these children are read in the placing file's scope, while their ids
            // still start with the instance: a child "lid" of a root instance "vase1" becomes
            // "vase1/lid" although the scope is empty.
            ctx_.file = overrides->file;
            ctx_.scope = overrides->scope;
            // With overrides set, the last entry is this prefab: BuildPrefab pushed it, and nested
            // prefabs have popped theirs. Taking it off lets an instance have another instance of
            // the same prefab among its own children.
            std::string prefab = chain_.back();
            chain_.pop_back();
            bool ok = buildChildren((*overrides->instance)["children"]);
            chain_.push_back(prefab);
            ctx_.file = file;
            ctx_.scope = scope;
            if (!ok) return &object;
        }
        return &object;
    }

    bool ReadObjectProperties(const json& spec, GameObject& object) {
        const ProjectSettings& settings = ProjectSettings::Get();
        if (spec.contains("tag")) {
            ctx_.field = "tag";
            if (!spec["tag"].is_string()) return ctx_.Fail("expected a tag name");
            std::string tag = spec["tag"].get<std::string>();
            if (!settings.HasTag(tag)) return ctx_.Fail("unknown tag '" + Excerpt(tag) + "'");
            object.SetTag(tag);
        }
        if (spec.contains("layer")) {
            ctx_.field = "layer";
            const json& l = spec["layer"];
            // -1 stands for no valid layer. A value such as true or a list matches neither branch
            // and stays at -1, and a refused number, such as 32, is put back to -1, so these all
            // end in the one message below.
            long long layer = -1;
            if (l.is_string()) layer = settings.LayerIndex(l.get<std::string>());
            if (l.is_number() && !WholeNumberIn(l, 0, 31, layer)) layer = -1;
            if (layer < 0 || layer > 31)
                return ctx_.Fail("unknown layer " + Excerpt(l.dump()) +
                                 " (a layer name, or a number from 0 to 31)");
            object.SetLayer(static_cast<int>(layer));
        }
        if (spec.contains("active")) {
            ctx_.field = "active";
            if (!spec["active"].is_boolean()) return ctx_.Fail("expected true or false");
            object.SetActive(spec["active"].get<bool>());
        }
        Transform& t = object.transform();
        if (spec.contains("position")) {
            ctx_.field = "position";
            Vec3 p;
            if (!Codec<Vec3>::Read(spec["position"], p, ctx_)) return false;
            t.SetLocalPosition(p);
        }
        if (spec.contains("rotation")) {
            ctx_.field = "rotation";
            Quat q;
            if (!Codec<Quat>::Read(spec["rotation"], q, ctx_)) return false;
            t.SetLocalRotation(q);
        }
        if (spec.contains("scale")) {
            ctx_.field = "scale";
            Vec3 s;
            if (!Codec<Vec3>::Read(spec["scale"], s, ctx_)) return false;
            t.SetLocalScale(s);
        }
        ctx_.field.clear();
        return true;
    }

    // skipType is true for an entry of a components list, where BuildComponent has already used
    // "type" and "enabled". It is false for an instance's override map, where "enabled" is applied
    // here and "type" gets no special treatment.
    bool ReadFields(const json& fields, const TypeInfo& type, Component& component, bool skipType) {
        for (auto& [key, value] : fields.items()) {
            if (skipType && (key == "type" || key == "enabled")) continue;
            if (key == "enabled") {
                ctx_.field = "enabled";
                if (!value.is_boolean()) return ctx_.Fail("expected true or false");
                component.SetEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* f = type.FindField(key);
            ctx_.field = key;
            if (!f) return ctx_.Fail("unknown field");
            if (!WithinFieldRange(*f, value, ctx_)) return false;
            // A field read again (a prefab override) replaces what was read before, and the
            // references that were waiting on the old value with it.
            ctx_.owner = component.handle();
            ctx_.ForgetDeferred(ctx_.owner, f);
            bool ok;
            {
                // References deferred during the read keep this step and key. The key must be the
                // same FieldInfo pointer that ForgetDeferred gets above, or a second read would
                // leave the old references waiting.
                ReadContext::Place place(ctx_, f->address, f);
                // The accessor takes a void* that Self<T> turns back into a Component*, so it has
                // to be converted from exactly that type.
                ok = f->read(static_cast<Component*>(&component), value, ctx_);
            }
            ctx_.owner = {};
            if (!ok) return false;
        }
        ctx_.field.clear();
        return true;
    }

    bool BuildComponent(const json& c, GameObject& object, const Overrides* overrides) {
        ctx_.component.clear();
        ctx_.field.clear();
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return ctx_.Fail("a component needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        ctx_.component = typeName;
        if (!type || !type->isComponent) return ctx_.Fail("unknown component type");
        // TypeOf sets create only for component types that are concrete and default constructible.
        if (!type->create) return ctx_.Fail("the type cannot be created (abstract)");
        std::unique_ptr<Component> created = type->create();
        for (const FieldInfo* f : type->AllFields())
            f->label(static_cast<Component*>(created.get()));
        Component& component = object.AddComponent(std::move(created), type);
        if (c.contains("enabled")) {
            ctx_.field = "enabled";
            if (!c["enabled"].is_boolean()) return ctx_.Fail("expected true or false");
            component.SetEnabled(c["enabled"].get<bool>());
        }
        (void)overrides;
        return ReadFields(c, *type, component, true);
    }

    // Overrides were written in the file that places the prefab, so errors and references in them
    // belong to that file. Failures clear ok and fall through to the end, where the prefab's file
    // and scope are restored.
    bool ApplyOverrides(const Overrides& o, GameObject& object) {
        std::string file = ctx_.file, scope = ctx_.scope;
        ctx_.file = o.file;
        ctx_.scope = o.scope;
        bool ok = true;
        const json& inst = *o.instance;
        if (inst.contains("components")) {
            if (!inst["components"].is_object()) {
                ctx_.Fail("a prefab instance's \"components\" maps type names to fields");
                ok = false;
            } else {
                for (auto& [typeName, fields] : inst["components"].items()) {
                    ctx_.component = typeName;
                    const TypeInfo* type = TypeRegistry::Find(typeName);
                    Component* target = type ? object.GetComponent(*type) : nullptr;
                    if (!target) {
                        ok = ctx_.Fail("the prefab has no such component");
                        break;
                    }
                    // Fields are looked up in the found component's own TypeInfo. A failed
                    // ReadFields has already recorded its error; the message below is for a value
                    // that is not an object.
                    if (!fields.is_object() ||
                        !ReadFields(fields, *target->typeInfo(), *target, false)) {
                        if (!ctx_.failed()) ctx_.Fail("expected an object of fields");
                        ok = false;
                        break;
                    }
                }
            }
        }
        // Last, so the "components" map above does not reach the components added here.
        if (ok && inst.contains("addComponents")) {
            if (!inst["addComponents"].is_array()) {
                ok = ctx_.Fail("\"addComponents\" must be a list");
            } else {
                for (const json& c : inst["addComponents"])
                    if (!(ok = BuildComponent(c, object, nullptr))) break;
            }
        }
        ctx_.file = file;
        ctx_.scope = scope;
        return ok;
    }

    Scene& scene_;
    ReadContext& ctx_;
    std::map<std::string, json> prefabs_;
    std::vector<std::string> chain_;  // prefabs being built, outermost first
    int depth_ = 0;
};

// On false, ctx has the error and roots may hold objects that were already built, the last of them
// perhaps only in part.
bool BuildAll(const json& objects, Scene& scene, ReadContext& ctx,
              std::vector<GameObject*>& roots) {
    // Whatever a reader did not foresee fails this load, never the program.
    try {
        Builder builder(scene, ctx);
        for (const json& spec : objects) {
            GameObject* root = builder.Build(spec, nullptr, "");
            if (root) roots.push_back(root);
            if (ctx.failed()) return false;
        }
        // Resolved after the whole loop, so the first object may refer to the last one.
        return ctx.ResolveAll([&](const std::string& id) -> GameObject* {
            auto it = builder.ids.find(id);
            return it == builder.ids.end() ? nullptr : it->second;
        });
    } catch (const std::exception& e) {
        // The throw skipped the lines that put file and scope back, so ctx still names the file
        // being read when it happened.
        return ctx.Fail(Excerpt(e.what(), 200));
    }
}

}  // namespace

bool SceneLoader::LoadFile(const std::filesystem::path& file, Scene& scene,
                           std::vector<GameObject*>& roots, std::string& error) {
    json doc;
    if (!ReadJsonFile(file, doc, error)) return false;
    return LoadJson(doc, file.string(), scene, roots, error);
}

bool SceneLoader::LoadJson(const json& doc, const std::string& file, Scene& scene,
                           std::vector<GameObject*>& roots, std::string& error) {
    ReadContext ctx;
    ctx.file = file;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = file + ": a scene needs an \"objects\" list";
        return false;
    }
    if (!BuildAll(doc["objects"], scene, ctx, roots)) {
        error = ctx.error;
        return false;
    }
    return true;
}

// Wraps the spec in a list of one to share BuildAll. The id map holds just this tree, so a
// reference to an object that was in the scene before is not found by its id.
GameObject* SceneLoader::BuildObject(const json& spec, const std::string& file, Scene& scene,
                                     std::string& error) {
    ReadContext ctx;
    ctx.file = file;
    std::vector<GameObject*> roots;
    if (!BuildAll(json::array({spec}), scene, ctx, roots)) {
        error = ctx.error;
        for (GameObject* r : roots) Destroy(r);
        return nullptr;
    }
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
