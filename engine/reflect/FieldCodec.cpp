#include "engine/reflect/FieldCodec.h"

#include <cstdlib>

#include "engine/core/ProjectSettings.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool ReadFloats(const json& j, float* out, size_t n, ReadContext& c, const char* what) {
    if (!j.is_array() || j.size() != n) return c.Fail(what);
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return c.Fail(what);
        out[i] = j[i].get<float>();
    }
    return true;
}

bool Codec<Quat>::Read(const json& j, Quat& v, ReadContext& c) {
    if (j.is_array() && j.size() == 3) {
        Vec3 euler;
        if (!ReadFloats(j, &euler.x, 3, c, "expected Euler angles [x, y, z]")) return false;
        v = math::FromEuler(euler);
        return true;
    }
    if (j.is_array() && j.size() == 4) {
        float q[4];
        if (!ReadFloats(j, q, 4, c, "expected a quaternion [x, y, z, w]")) return false;
        v = glm::normalize(Quat(q[3], q[0], q[1], q[2]));
        return true;
    }
    return c.Fail("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
}

bool Codec<Color>::Read(const json& j, Color& v, ReadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return c.Fail("expected a colour \"#RRGGBB\"");
        if (s[0] != '#') return c.Fail("expected a colour \"#RRGGBB\"");
        float parts[4] = {1.f, 1.f, 1.f, 1.f};
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            std::string byte = s.substr(1 + i * 2, 2);
            char* end = nullptr;
            long value = std::strtol(byte.c_str(), &end, 16);
            if (*end != '\0') return c.Fail("expected a colour \"#RRGGBB\"");
            parts[i] = static_cast<float>(value) / 255.f;
        }
        v = Color{parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float parts[4] = {1.f, 1.f, 1.f, 1.f};
        if (!ReadFloats(j, parts, j.size(), c, "expected a colour [r, g, b, a]")) return false;
        v = Color{parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    return c.Fail("expected a colour [r, g, b, a] or \"#RRGGBB\"");
}

bool Codec<LayerMask>::Read(const json& j, LayerMask& v, ReadContext& c) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        v.value = static_cast<uint32_t>(j.get<int64_t>());
        return true;
    }
    if (!j.is_array()) return c.Fail("expected a list of layer names");
    LayerMask mask;
    for (const auto& name : j) {
        if (!name.is_string()) return c.Fail("expected a list of layer names");
        int layer = ProjectSettings::Get().LayerIndex(name.get<std::string>());
        if (layer < 0) return c.Fail("unknown layer '" + name.get<std::string>() + "'");
        mask.value |= 1u << layer;
    }
    v = mask;
    return true;
}

namespace {

bool ReadArg(const json& j, const MethodInfo& m, PersistentCall& call, ReadContext& c) {
    switch (m.arg) {
        case ArgKind::None:
            if (!j.is_null()) return c.Fail("method '" + m.name + "' takes no argument");
            call.arg = std::monostate{};
            return true;
        case ArgKind::Bool:
            if (!j.is_boolean()) return c.Fail("method '" + m.name + "' takes true or false");
            call.arg = j.get<bool>();
            return true;
        case ArgKind::Int:
            if (!j.is_number_integer())
                return c.Fail("method '" + m.name + "' takes a whole number");
            call.arg = j.get<int>();
            return true;
        case ArgKind::Float:
            if (!j.is_number()) return c.Fail("method '" + m.name + "' takes a number");
            call.arg = j.get<float>();
            return true;
        case ArgKind::String:
            if (!j.is_string()) return c.Fail("method '" + m.name + "' takes a string");
            call.arg = j.get<std::string>();
            return true;
        case ArgKind::Vec2:
            if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
                return c.Fail("method '" + m.name + "' takes two numbers [x, y]");
            call.arg = Vec2(j[0].get<float>(), j[1].get<float>());
            return true;
        case ArgKind::Object:
            break;
    }
    call.arg = ObjectHandle{};
    if (j.is_null()) return true;
    if (j.is_object() && j.contains("handle")) {
        call.arg =
            ObjectHandle{j["handle"].at(0).get<uint32_t>(), j["handle"].at(1).get<uint32_t>()};
        return true;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
        return c.Fail("method '" + m.name + "' takes a reference {\"ref\": \"id\"}");
    return true;
}

}  // namespace

bool Codec<SceneEvent>::Read(const json& j, SceneEvent& v, ReadContext& c) {
    if (!j.is_array()) return c.Fail("expected a list of event calls");
    v.persistentCalls().clear();
    v.persistentCalls().resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const json& entry = j[i];
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string())
            return c.Fail("an event call needs \"target\" and \"method\"");
        for (auto& [key, value] : entry.items())
            if (key != "target" && key != "component" && key != "method" && key != "arg")
                return c.Fail("unknown key '" + key + "' in an event call");
        std::string component = entry.value("component", "");
        const TypeInfo* type =
            component.empty() ? &TypeOf<GameObject>() : TypeRegistry::Find(component);
        if (!type) return c.Fail("unknown component type '" + component + "' in an event call");
        std::string methodName = entry["method"].get<std::string>();
        const MethodInfo* method = type->FindMethod(methodName);
        if (!method) return c.Fail(type->name + " has no bindable method '" + methodName + "'");
        PersistentCall* call = &v.persistentCalls()[i];
        call->method = method;
        json arg = entry.contains("arg") ? entry["arg"] : json(nullptr);
        if (!ReadArg(arg, *method, *call, c)) return false;
        if (method->arg == ArgKind::Object && arg.is_object() && arg.contains("ref")) {
            std::string argComponent = arg.value("component", "");
            const TypeInfo* expected = method->argType ? method->argType() : nullptr;
            c.DeferRef(arg["ref"].get<std::string>(), [call, argComponent, expected](
                                                          GameObject& o, ReadContext& ctx) {
                Object* found = &o;
                if (expected) {
                    found = nullptr;
                    for (const auto& comp : o.components())
                        if (comp->alive() && comp->typeInfo() && comp->typeInfo()->IsA(*expected) &&
                            (argComponent.empty() || comp->typeInfo()->name == argComponent)) {
                            found = comp.get();
                            break;
                        }
                    if (!found)
                        return ctx.Fail("object '" + o.Path() + "' has no " + expected->name);
                }
                call->arg = found->handle();
                return true;
            });
        }
        if (entry.contains("target") && entry["target"].is_object() &&
            entry["target"].contains("handle")) {
            const json& h = entry["target"]["handle"];
            call->target = ObjectHandle{h.at(0).get<uint32_t>(), h.at(1).get<uint32_t>()};
            continue;
        }
        if (!entry.contains("target") || !entry["target"].is_string())
            return c.Fail("an event call needs \"target\": \"id\"");
        c.DeferRef(entry["target"].get<std::string>(),
                   [call, type](GameObject& o, ReadContext& ctx) {
                       if (type == &TypeOf<GameObject>()) {
                           call->target = o.handle();
                           return true;
                       }
                       Component* comp = o.GetComponent(*type);
                       if (!comp) return ctx.Fail("object '" + o.Path() + "' has no " + type->name);
                       call->target = comp->handle();
                       return true;
                   });
    }
    return true;
}

json Codec<SceneEvent>::Write(const SceneEvent& v, WriteContext& w) {
    json out = json::array();
    for (const PersistentCall& call : v.persistentCalls()) {
        Object* target = Object::Lookup(call.target);
        if (!target || !call.method) continue;
        json entry;
        entry["method"] = call.method->name;
        if (auto* comp = dynamic_cast<Component*>(target)) {
            entry["component"] = comp->typeInfo() ? comp->typeInfo()->name : std::string();
            json ref = w.WriteRef(comp, &comp->gameObject(), nullptr);
            entry["target"] = ref.contains("ref") ? ref["ref"] : ref;
        } else if (auto* obj = dynamic_cast<GameObject*>(target)) {
            json ref = w.WriteRef(obj, obj, nullptr);
            entry["target"] = ref.contains("ref") ? ref["ref"] : ref;
        }
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, std::monostate>) {
                } else if constexpr (std::is_same_v<A, ObjectHandle>) {
                    Object* o = Object::Lookup(a);
                    if (auto* comp = dynamic_cast<Component*>(o))
                        entry["arg"] = w.WriteRef(comp, &comp->gameObject(), nullptr);
                    else if (auto* obj = dynamic_cast<GameObject*>(o))
                        entry["arg"] = w.WriteRef(obj, obj, nullptr);
                } else if constexpr (std::is_same_v<A, Vec2>) {
                    entry["arg"] = json::array({a.x, a.y});
                } else {
                    entry["arg"] = a;
                }
            },
            call.arg);
        out.push_back(entry);
    }
    return out;
}

bool ReadRecord(const TypeInfo& type, void* self, const json& j, ReadContext& c) {
    if (!j.is_object()) {
        if (c.lenient) return false;
        return c.Fail("expected an object for " + type.name);
    }
    std::string outerField = c.field;
    for (auto& [key, value] : j.items()) {
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            if (c.lenient) continue;
            return c.Fail("unknown field '" + key + "' in " + type.name);
        }
        c.field = outerField.empty() ? key : outerField + "." + key;
        bool ok = f->read(self, value, c);
        c.field = outerField;
        if (!ok) return false;
    }
    return true;
}

json WriteRecord(const TypeInfo& type, const void* self, WriteContext& w) {
    json out = json::object();
    for (const FieldInfo* f : type.AllFields()) out[f->name] = f->write(self, w);
    return out;
}

}  // namespace engine
