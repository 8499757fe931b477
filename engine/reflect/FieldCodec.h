// Codec<T>: how a designer field of type T is read from and written to JSON.
// Scalars, vectors, rotations (Euler degrees), colours, layer masks, references, assets,
// lists, enums, SceneEvents and reflected records are supported.
#pragma once

#include <climits>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/TextExcerpt.h"
#include "engine/core/TypeInfo.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

using json = nlohmann::json;

// Converts field values to and from JSON, with the specialization for the field's type chosen at
// compile time. Read checks the JSON's shape first and reports a mismatch through
// ReadContext::Fail, whose false result is passed straight back to the caller. The list codec
// calls the codec of its element type, so nested lists work by recursion. References by id are the
// exception to immediate reading: they are queued in the context and filled in by
// ReadContext::ResolveAll. WriteContext matters to references, which need it to tell objects
// inside the written tree from those outside.
template <class T, class Enable = void>
struct Codec;

// True only when both functions exist with exactly these return types. The primary Codec is
// declared but never defined, so a type without a specialization makes the concept false instead
// of stopping compilation.
template <class T>
concept HasCodec = requires(const json& j, T& v, ReadContext& r, WriteContext& w) {
    { Codec<T>::Read(j, v, r) } -> std::same_as<bool>;
    { Codec<T>::Write(v, w) } -> std::same_as<json>;
};

// Sets the field name on Ref fields, also inside lists and records.
template <class T>
void LabelField(T&, const char*) {}

template <>
struct Codec<bool> {
    static bool Read(const json& j, bool& v, ReadContext& c) {
        // No coercion: 0, 1 and "true" are all refused.
        if (!j.is_boolean()) return c.Fail("expected true or false");
        v = j.get<bool>();
        return true;
    }
    static json Write(const bool& v, WriteContext&) { return v; }
};

// A JSON number that is a whole number within [lo, hi] (a float like 3.0 counts); false
// for fractions, values past the range and non-numbers.
bool WholeNumberIn(const json& j, long long lo, long long hi, long long& out);
// A JSON number that fits a float (or a double) without becoming infinite.
bool FiniteNumber(const json& j, double limit, double& out);
// A number given for a field declared with a Range must lie within it; true otherwise.
bool WithinFieldRange(const FieldInfo& f, const json& value, ReadContext& c);
// Reads [index, generation] of an object handle.
bool ReadHandle(const json& j, ObjectHandle& out, ReadContext& c);

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const json& j, T& v, ReadContext& c) {
        using Limits = std::numeric_limits<T>;
        constexpr long long lo = static_cast<long long>(Limits::min());
        constexpr long long hi = static_cast<unsigned long long>(Limits::max()) >
                                         static_cast<unsigned long long>(LLONG_MAX)
                                     ? LLONG_MAX
                                     : static_cast<long long>(Limits::max());
        long long n = 0;
        if (!WholeNumberIn(j, lo, hi, n))
            return c.Fail("expected a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi));
        v = static_cast<T>(n);
        return true;
    }
    static json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct Codec<float> {
    static bool Read(const json& j, float& v, ReadContext& c) {
        double d = 0.0;
        if (!FiniteNumber(j, std::numeric_limits<float>::max(), d))
            return c.Fail("expected a number within the range of a float");
        v = static_cast<float>(d);
        return true;
    }
    static json Write(const float& v, WriteContext&) { return v; }
};

template <>
struct Codec<double> {
    static bool Read(const json& j, double& v, ReadContext& c) {
        if (!FiniteNumber(j, std::numeric_limits<double>::max(), v))
            return c.Fail("expected a number");
        return true;
    }
    static json Write(const double& v, WriteContext&) { return v; }
};

template <>
struct Codec<std::string> {
    static bool Read(const json& j, std::string& v, ReadContext& c) {
        if (!j.is_string()) return c.Fail("expected a string");
        v = j.get<std::string>();
        return true;
    }
    static json Write(const std::string& v, WriteContext&) { return v; }
};

// Fills n consecutive floats starting at out. The vector codecs pass the address of x, so they
// rely on x, y and z being adjacent floats declared in that order.
bool ReadFloats(const json& j, float* out, size_t n, ReadContext& c, const char* what);

template <>
struct Codec<Vec2> {
    static bool Read(const json& j, Vec2& v, ReadContext& c) {
        return ReadFloats(j, &v.x, 2, c, "expected [x, y]");
    }
    static json Write(const Vec2& v, WriteContext&) { return {v.x, v.y}; }
};

template <>
struct Codec<Vec3> {
    static bool Read(const json& j, Vec3& v, ReadContext& c) {
        return ReadFloats(j, &v.x, 3, c, "expected [x, y, z]");
    }
    static json Write(const Vec3& v, WriteContext&) { return {v.x, v.y, v.z}; }
};

template <>
struct Codec<Quat> {
    // Euler degrees [x, y, z], or {"x":..,"y":..,"z":..,"w":..}.
    static bool Read(const json& j, Quat& v, ReadContext& c);
    static json Write(const Quat& v, WriteContext&) { return {v.x, v.y, v.z, v.w}; }
};

template <>
struct Codec<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static bool Read(const json& j, Color& v, ReadContext& c);
    // Alpha is written too, which is the four-number form that Read accepts.
    static json Write(const Color& v, WriteContext&) { return {v.r, v.g, v.b, v.a}; }
};

template <>
struct Codec<LayerMask> {
    // A list of layer names, or the mask as a number.
    static bool Read(const json& j, LayerMask& v, ReadContext& c);
    // Writes the number form, so a written mask does not depend on layer names.
    static json Write(const LayerMask& v, WriteContext&) { return v.value; }
};

// Finds what a reference points at once its game object is known: the object itself for
// Ref<GameObject>, otherwise a component on it.
template <class T>
struct RefTarget {
    static T* On(GameObject& object, const std::string& component) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return &object;
        } else {
            // The first live match in component order wins. A given component name must equal the
            // type name exactly; the cast then also admits types derived from T. With an empty
            // name the cast alone decides.
            for (const auto& c : object.components()) {
                if (!c->alive()) continue;
                if (!component.empty() && (!c->typeInfo() || c->typeInfo()->name != component))
                    continue;
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
            return nullptr;
        }
    }
};

template <class T>
struct Codec<Ref<T>> {
    static bool Read(const json& j, Ref<T>& v, ReadContext& c) {
        const char* label = v.field();
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!j.is_object()) return c.Fail("expected a reference {\"ref\": \"id\"} or null");
        if (j.contains("handle")) {
            // A handle keeps pointing at an object outside the tree (clones write these); it
            // must name an object of the field's type.
            ObjectHandle h;
            if (!ReadHandle(j["handle"], h, c)) return false;
            Object* o = Object::Lookup(h);
            T* typed = dynamic_cast<T*>(o);
            if (o && !typed)
                return c.Fail("the handle names " + Excerpt(o->DebugName()) + ", not a " +
                              ShortTypeName(TypeName<T>()));
            v = Ref<T>(typed);
            v.SetField(label);
            return true;
        }
        if (!j.contains("ref") || !j["ref"].is_string())
            return c.Fail("expected a reference {\"ref\": \"id\"} or null");
        if (j.contains("component") && !j["component"].is_string())
            return c.Fail("\"component\" must be a type name");
        std::string component = j.value("component", "");
        c.DeferRef(j["ref"].get<std::string>(),
                   [component, label](GameObject& o, void* slot, ReadContext& ctx) {
                       T* found = RefTarget<T>::On(o, component);
                       if (!found)
                           return ctx.Fail("object '" + Excerpt(o.Path()) + "' has no " +
                                           (component.empty() ? ShortTypeName(TypeName<T>())
                                                              : Excerpt(component)));
                       auto* target = static_cast<Ref<T>*>(slot);
                       *target = Ref<T>(found);
                       target->SetField(label);
                       return true;
                   });
        return true;
    }
    static json Write(const Ref<T>& v, WriteContext& w) {
        T* p = v.get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return w.WriteRef(p, p, nullptr);
        } else {
            const char* type = p->typeInfo() ? p->typeInfo()->name.c_str() : nullptr;
            return w.WriteRef(p, &p->gameObject(), type);
        }
    }
};

// More specialized than the generic no-op above, so overload resolution prefers it for Ref fields.
template <class T>
void LabelField(Ref<T>& r, const char* name) {
    r.SetField(name);
}

template <class T>
struct Codec<AssetRef<T>> {
    static bool Read(const json& j, AssetRef<T>& v, ReadContext& c) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) return c.Fail("expected an asset path or null");
        std::string error;
        auto asset = LoadAsset<T>(j.get<std::string>(), error);
        if (!asset)
            return c.Fail("cannot load asset '" + Excerpt(j.get<std::string>()) + "': " + error);
        v.path = j.get<std::string>();
        v.asset = std::move(asset);
        return true;
    }
    static json Write(const AssetRef<T>& v, WriteContext&) {
        return v.asset ? json(v.path) : json(nullptr);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static bool Read(const json& j, std::vector<T>& v, ReadContext& c) {
        if (!j.is_array()) return c.Fail("expected a list");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool element = false;
                if (!Codec<bool>::Read(j[i], element, c)) return false;
                v[i] = element;
            } else {
                ReadContext::Place place(c, [i](void* list) -> void* {
                    auto& items = *static_cast<std::vector<T>*>(list);
                    return i < items.size() ? &items[i] : nullptr;
                });
                if (!Codec<T>::Read(j[i], v[i], c)) return false;
            }
        }
        return true;
    }
    static json Write(const std::vector<T>& v, WriteContext& w) {
        json out = json::array();
        for (const auto& e : v) out.push_back(Codec<T>::Write(e, w));
        return out;
    }
};

// Recurses through the overloads, so a list of lists of Ref reaches the innermost elements. An
// empty list has nothing to label.
template <class T>
void LabelField(std::vector<T>& v, const char* name) {
    for (auto& e : v) LabelField(e, name);
}

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const json& j, T& v, ReadContext& c) {
        long long n = 0;
        if (!WholeNumberIn(j, INT_MIN, INT_MAX, n)) return c.Fail("expected a whole number");
        v = static_cast<T>(n);
        return true;
    }
    static json Write(const T& v, WriteContext&) { return static_cast<int>(v); }
};

// The constant argument of a bound method call, checked against the method's argument
// kind (null for none). An object argument {"ref": "id"} is left empty for the caller to
// resolve.
bool ReadMethodArg(const json& j, const MethodInfo& m, MethodArg& arg, ReadContext& c);

template <>
struct Codec<SceneEvent> {
    // A list of {"target": id, "component": type (omit for object actions), "method": name,
    // "arg": constant}.
    static bool Read(const json& j, SceneEvent& v, ReadContext& c);
    static json Write(const SceneEvent& v, WriteContext& w);
};

}  // namespace engine
