/*
 * Reads designer fields, event calls and whole records from JSON, and writes events and records
 * back. ReadRecord looks up each key's field and calls that field's reader, which checks the value
 * and reports trouble through ReadContext::Fail. An id reference is not looked up during reading:
 * the reader queues it with DeferRef, and the queued resolver fills the slot later. For that to
 * work, readers of nested data keep a ReadContext::Place alive while they read an element, so the
 * slot can be found again from its root.
 */
#include "engine/reflect/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "engine/core/ProjectSettings.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// The JSON library keeps unsigned, signed and floating numbers apart, and is_number_integer is
// also true for unsigned ones, so the unsigned test comes first. That branch compares with hi
// only, so lo must not be above zero and hi must not be negative. On false, out is untouched.
bool WholeNumberIn(const json& j, long long lo, long long hi, long long& out) {
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        // Comparing as unsigned keeps a value such as 2^63 large; converted to long long first, it
        // would turn negative and slip under hi.
        if (u > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        if (n < lo || n > hi) return false;
        out = n;
        return true;
    }
    if (!j.is_number_float()) return false;
    // NaN fails the first comparison and is rejected by the negation. 3.0 equals its truncation
    // and passes, while 3.5 does not.
    double d = j.get<double>();
    // 2^63 is the first double past long long; the bounds below are exact doubles.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
        return false;
    long long n = static_cast<long long>(d);
    if (n < lo || n > hi) return false;
    out = n;
    return true;
}

// Callers pass the largest value of the type they will narrow to. 1e39 is a finite double but lies
// above the float limit, so it is refused here before a cast could overflow.
bool FiniteNumber(const json& j, double limit, double& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || d > limit || d < -limit) return false;
    out = d;
    return true;
}

// Both bounds are inclusive. A value that is not a number passes, even for a field with a range,
// and is left to the field's own reader to judge.
bool WithinFieldRange(const FieldInfo& f, const json& value, ReadContext& c) {
    if (!f.hasRange || !value.is_number()) return true;
    double d = value.get<double>();
    if (d >= f.min && d <= f.max) return true;
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    auto text = [](float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    };
    return c.Fail("expected a value from " + text(f.min) + " to " + text(f.max));
}

// The size test runs before j[0] and j[1] are touched, because indexing a const array past its end
// is undefined. Only the form is checked: whether the handle still names an object is for the
// caller to find out with Object::Lookup.
bool ReadHandle(const json& j, ObjectHandle& out, ReadContext& c) {
    long long index = 0, generation = 0;
    if (!j.is_array() || j.size() != 2 || !WholeNumberIn(j[0], 0, UINT32_MAX, index) ||
        !WholeNumberIn(j[1], 0, UINT32_MAX, generation))
        return c.Fail("a handle is [index, generation], two whole numbers");
    out = ObjectHandle{static_cast<uint32_t>(index), static_cast<uint32_t>(generation)};
    return true;
}

// out must have room for n floats in a row; callers that pass &v.x rely on the vector's members
// being adjacent. Elements are stored as they are checked, so a bad third element leaves the first
// two already overwritten.
bool ReadFloats(const json& j, float* out, size_t n, ReadContext& c, const char* what) {
    if (!j.is_array() || j.size() != n) return c.Fail(what);
    for (size_t i = 0; i < n; ++i) {
        double d = 0.0;
        if (!FiniteNumber(j[i], std::numeric_limits<float>::max(), d)) return c.Fail(what);
        out[i] = static_cast<float>(d);
    }
    return true;
}

// The length of the list picks the form: three numbers are Euler angles, four are a quaternion.
// Write produces four, so a saved rotation returns through the second branch.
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
        // The JSON puts w last but the constructor takes it first, hence q[3] in front.
        // Normalising turns [0, 0, 0, 2] into the unit rotation [0, 0, 0, 1].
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
        // Alpha starts at 1, so the forms without it give an opaque colour.
        float parts[4] = {1.f, 1.f, 1.f, 1.f};
        // Seven characters give three pairs and nine give four. "#FF8000" is split into FF, 80 and
        // 00, which become 1, 128/255 (about 0.5) and 0.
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

// A number is taken as the raw bits, which is the form Write produces. Names are turned into bits
// instead: layers 3 and 5 give 8 | 32 = 40. The list is gathered in a local mask, so an unknown
// name leaves v as it was.
bool Codec<LayerMask>::Read(const json& j, LayerMask& v, ReadContext& c) {
    if (j.is_number()) {
        long long mask = 0;
        if (!WholeNumberIn(j, 0, UINT32_MAX, mask))
            return c.Fail("expected a layer mask from 0 to " + std::to_string(UINT32_MAX));
        v.value = static_cast<uint32_t>(mask);
        return true;
    }
    if (!j.is_array()) return c.Fail("expected a list of layer names");
    LayerMask mask;
    for (const auto& name : j) {
        if (!name.is_string()) return c.Fail("expected a list of layer names");
        int layer = ProjectSettings::Get().LayerIndex(name.get<std::string>());
        // The mask has 32 bits, and shifting by a negative amount or by 32 and more is undefined,
        // so the index is checked before the shift.
        if (layer < 0 || layer > 31)
            return c.Fail("unknown layer '" + Excerpt(name.get<std::string>()) + "'");
        mask.value |= 1u << layer;
    }
    v = mask;
    return true;
}

// The alternative stored in arg follows m.arg, and Codec<SceneEvent>::Write later picks the JSON
// form from that alternative. The caller passes null when the entry has no "arg", which only the
// None and Object kinds accept.
bool ReadMethodArg(const json& j, const MethodInfo& m, MethodArg& arg, ReadContext& c) {
    switch (m.arg) {
        case ArgKind::None:
            if (!j.is_null()) return c.Fail("method '" + m.name + "' takes no argument");
            arg = std::monostate{};
            return true;
        case ArgKind::Bool:
            if (!j.is_boolean()) return c.Fail("method '" + m.name + "' takes true or false");
            arg = j.get<bool>();
            return true;
        case ArgKind::Int: {
            long long n = 0;
            if (!WholeNumberIn(j, INT_MIN, INT_MAX, n))
                return c.Fail("method '" + m.name + "' takes a whole number from " +
                              std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX));
            arg = static_cast<int>(n);
            return true;
        }
        case ArgKind::Float: {
            double d = 0.0;
            if (!FiniteNumber(j, std::numeric_limits<float>::max(), d))
                return c.Fail("method '" + m.name + "' takes a number within a float's range");
            arg = static_cast<float>(d);
            return true;
        }
        case ArgKind::String:
            if (!j.is_string()) return c.Fail("method '" + m.name + "' takes a string");
            arg = j.get<std::string>();
            return true;
        case ArgKind::Vec2: {
            double x = 0.0, y = 0.0;
            constexpr double limit = std::numeric_limits<float>::max();
            if (!j.is_array() || j.size() != 2 || !FiniteNumber(j[0], limit, x) ||
                !FiniteNumber(j[1], limit, y))
                return c.Fail("method '" + m.name + "' takes two numbers [x, y]");
            arg = Vec2(static_cast<float>(x), static_cast<float>(y));
            return true;
        }
        // Object is the one kind that leaves the switch; its null, handle and id forms are handled
        // below.
        case ArgKind::Object:
            break;
    }
    // An empty handle is stored first, so null means "no object" and an id reference has a defined
    // value until it is resolved.
    arg = ObjectHandle{};
    if (j.is_null()) return true;
    if (j.is_object() && j.contains("handle")) {
        ObjectHandle h;
        if (!ReadHandle(j["handle"], h, c)) return false;
        const Object* o = Object::Lookup(h);
        // A handle that Lookup cannot find is kept as it is. Only an object that is found and has
        // the wrong type is refused, and only when the method supplies a check.
        if (o && m.acceptsArg && !m.acceptsArg(o))
            return c.Fail("method '" + m.name + "' cannot take " + Excerpt(o->DebugName()));
        arg = h;
        return true;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
        return c.Fail("method '" + m.name + "' takes a reference {\"ref\": \"id\"}");
    if (j.contains("component") && !j["component"].is_string())
        return c.Fail("\"component\" must be a type name");
    return true;
}

namespace {

// Serves as the Place step from an event to one of its calls. Going by index rather than by a
// saved pointer survives the list being reallocated, and an index past the end gives null, which
// makes ResolveAll skip the reference.
PersistentCall* CallAt(void* event, size_t i) {
    auto& calls = static_cast<SceneEvent*>(event)->persistentCalls();
    return i < calls.size() ? &calls[i] : nullptr;
}

}  // namespace

// Replaces the whole call list. For each entry the type is found first, then the method on that
// type, then the argument, whose kind depends on the method, and last the target as a handle, a
// path or an id. A failure part way leaves the old calls gone and the new list incomplete.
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
                return c.Fail("unknown key '" + Excerpt(key) + "' in an event call");
        if (entry.contains("component") && !entry["component"].is_string())
            return c.Fail("\"component\" must be a type name");
        std::string component = entry.value("component", "");
        // Without "component" the method is looked up on GameObject itself, and the target later
        // becomes the object rather than one of its components.
        const TypeInfo* type =
            component.empty() ? &TypeOf<GameObject>() : TypeRegistry::Find(component);
        if (!type)
            return c.Fail("unknown component type '" + Excerpt(component) + "' in an event call");
        std::string methodName = entry["method"].get<std::string>();
        const MethodInfo* method = type->FindMethod(methodName);
        if (!method)
            return c.Fail(type->name + " has no bindable method '" + Excerpt(methodName) + "'");
        // This must stand before the DeferRef calls, which copy the current steps. Its destructor
        // removes the step at the end of the pass, also on continue and on an early return.
        ReadContext::Place place(c, [i](void* event) -> void* { return CallAt(event, i); });
        PersistentCall& call = v.persistentCalls()[i];
        call.method = method;
        json arg = entry.contains("arg") ? entry["arg"] : json(nullptr);
        if (!ReadMethodArg(arg, *method, call.arg, c)) return false;
        if (method->arg == ArgKind::Object && arg.is_object() && arg.contains("ref")) {
            std::string argComponent = arg.value("component", "");
            const TypeInfo* expected = method->argType ? method->argType() : nullptr;
            // Runs after reading, so it captures its values by copy. With no expected type the
            // object itself is the argument; otherwise it is the first living component that is of
            // that type or derived from it and, if a name was given, has exactly that type name.
            c.DeferRef(arg["ref"].get<std::string>(), [argComponent, expected](GameObject& o,
                                                                               void* slot,
                                                                               ReadContext& ctx) {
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
                        return ctx.Fail("object '" + Excerpt(o.Path()) + "' has no " +
                                        expected->name);
                }
                static_cast<PersistentCall*>(slot)->arg = found->handle();
                return true;
            });
        }
        if (entry.contains("target") && entry["target"].is_object() &&
            entry["target"].contains("handle")) {
            // Clones keep calls on objects outside the tree by handle; the object must be
            // one the method belongs to.
            ObjectHandle h;
            if (!ReadHandle(entry["target"]["handle"], h, c)) return false;
            const Object* target = Object::Lookup(h);
            if (target && !method->accepts(target))
                return c.Fail("the event target " + Excerpt(target->DebugName()) + " is not a " +
                              type->name);
            call.target = h;
            continue;
        }
        if (entry.contains("target") && entry["target"].is_object() &&
            entry["target"].contains("find")) {
            const json& find = entry["target"];
            // An empty path is refused because Write recognises a late-bound call by its findPath
            // not being empty.
            if (find.size() != 1 || !find["find"].is_string() ||
                find["find"].get<std::string>().empty())
                return c.Fail("a late-bound event target is {\"find\": \"object path\"}");
            call.findPath = find["find"].get<std::string>();
            // findType stays unset for GameObject, and Write then leaves "component" out, which
            // reads back as GameObject.
            if (type != &TypeOf<GameObject>()) call.findType = type;
            continue;
        }
        if (!entry.contains("target") || !entry["target"].is_string())
            return c.Fail("an event call needs \"target\": \"id\"");
        // The target is stored as the handle of the component or of the object, matching the type
        // on which the method was found. The slot is the PersistentCall that the Place above leads
        // to.
        c.DeferRef(entry["target"].get<std::string>(), [type](GameObject& o, void* slot,
                                                              ReadContext& ctx) {
            auto* call = static_cast<PersistentCall*>(slot);
            if (type == &TypeOf<GameObject>()) {
                call->target = o.handle();
                return true;
            }
            Component* comp = o.GetComponent(*type);
            if (!comp) return ctx.Fail("object '" + Excerpt(o.Path()) + "' has no " + type->name);
            call->target = comp->handle();
            return true;
        });
    }
    return true;
}

// Calls with no method, and calls with neither a path nor a target that can be found, are left
// out, so the list may be shorter than the event's.
json Codec<SceneEvent>::Write(const SceneEvent& v, WriteContext& w) {
    json out = json::array();
    for (const PersistentCall& call : v.persistentCalls()) {
        if (!call.method) continue;
        json entry;
        entry["method"] = call.method->name;
        Object* target = Object::Lookup(call.target);
        // Tested before the null check, so a late-bound call is written even while its target is
        // not found.
        if (!call.findPath.empty()) {
            entry["target"] = {{"find", call.findPath}};
            if (call.findType) entry["component"] = call.findType->name;
        } else if (!target) {
            continue;
        } else if (auto* comp = dynamic_cast<Component*>(target)) {
            entry["component"] = comp->typeInfo() ? comp->typeInfo()->name : std::string();
            json ref = w.WriteRef(comp, &comp->gameObject(), nullptr);
            // WriteRef gives {"ref": "/id"} or {"handle": [index, generation]}. Read wants a plain
            // string for an id but an object for a handle, so only the first is unwrapped.
            entry["target"] = ref.contains("ref") ? ref["ref"] : ref;
        } else if (auto* obj = dynamic_cast<GameObject*>(target)) {
            json ref = w.WriteRef(obj, obj, nullptr);
            entry["target"] = ref.contains("ref") ? ref["ref"] : ref;
        }
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                // This empty branch keeps the last branch from being compiled for monostate. No
                // "arg" is written, and Read takes a missing one as null.
                if constexpr (std::is_same_v<A, std::monostate>) {
                } else if constexpr (std::is_same_v<A, ObjectHandle>) {
                    // If the object is gone both casts give null and "arg" is omitted, which reads
                    // back as an empty handle.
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

// Only keys present in the JSON are read; other fields keep their values. In lenient mode unknown
// keys are skipped, ranges are not checked and a value that is not an object fails without a
// message, but a field reader that returns false still ends the loop.
bool ReadRecord(const TypeInfo& type, void* self, const json& j, ReadContext& c) {
    if (!j.is_object()) {
        if (c.lenient) return false;
        return c.Fail("expected an object for " + type.name);
    }
    std::string outerField = c.field;
    // A record read on its own (not inside a component field) is its own place.
    void* outerRoot = c.root;
    // Deferred references are found by walking steps from the owner or from root. A nested record
    // already has steps leading to it, so only a record with no owner and no steps becomes the
    // root.
    bool ownRoot = c.owner.index == 0 && !c.inPlace();
    if (ownRoot) c.root = self;
    for (auto& [key, value] : j.items()) {
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            if (c.lenient) continue;
            c.root = outerRoot;
            return c.Fail("unknown field '" + Excerpt(key) + "' in " + type.name);
        }
        // Nested names are joined for error messages: "hp" inside "stats" becomes "stats.hp".
        c.field = outerField.empty() ? key : outerField + "." + key;
        bool ok = c.lenient || WithinFieldRange(*f, value, c);
        if (ok) {
            ReadContext::Place place(c, f->address);
            ok = f->read(self, value, c);
        }
        // Restored after the reader has run, since Fail builds its message from c.field, and
        // before the exit test, so success and failure both leave the caller's name in place.
        c.field = outerField;
        if (!ok) {
            c.root = outerRoot;
            return false;
        }
    }
    c.root = outerRoot;
    return true;
}

// Fields are written even when they hold default values, so the output has an entry for each name
// in AllFields.
json WriteRecord(const TypeInfo& type, const void* self, WriteContext& w) {
    json out = json::object();
    for (const FieldInfo* f : type.AllFields()) out[f->name] = f->write(self, w);
    return out;
}

}  // namespace engine
