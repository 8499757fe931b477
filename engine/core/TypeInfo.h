// The type registry's descriptions: fields, bindable methods, bases, and the tables that find
// them by name or C++ type. Types describe themselves through engine/reflect/TypeRegistry.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Method.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class ReadContext;
class WriteContext;

struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field; on failure sets the context's error.
    std::function<bool(void* self, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<nlohmann::json(const void* self, WriteContext& ctx)> write;
    // The field inside an object of the type (for the place of deferred references).
    std::function<void*(void* self)> address;
    // Names the field in the missing-reference text of Ref fields.
    std::function<void(void* self)> label;
    bool hasRange = false;
    float min = 0.f, max = 0.f;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    const TypeInfo* (*base)() = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* baseType() const { return base ? base() : nullptr; }
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
    // Every field, base types first.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* FindByType(std::type_index type);
    static void Add(TypeInfo* info);
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine
