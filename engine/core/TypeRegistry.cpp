/*
 * Keeps the registered type descriptions in two tables, by name and by C++ type, and answers
 * lookups through them. Queries on one TypeInfo instead walk its chain of base types.
 */
#include "engine/core/TypeInfo.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Tables {
    // The transparent std::less<> lets Find search with a string_view without building a
    // std::string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Tables& Registry() {
    // Built on first use, so Add also works from static initialisers that run earlier than this
    // file's.
    static Tables tables;
    return tables;
}

}  // namespace

// Searches the most derived type first, so a field hides a base field of the same name; AllFields
// returns both.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->baseType())
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->baseType())
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, starting with the type itself.
    for (const TypeInfo* t = this; t; t = t->baseType())
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* b = baseType()) out = b->AllFields();
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& byName = Registry().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) {
    auto& byType = Registry().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

void TypeRegistry::Add(TypeInfo* info) {
    // Stores the pointer, so the TypeInfo must outlive its use here; a repeated name replaces the
    // earlier entry.
    Registry().byName[info->name] = info;
    Registry().byType[info->type] = info;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Registry().byName) out.push_back(info);
    return out;
}

}  // namespace engine
