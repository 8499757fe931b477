// Maps a JSON object onto a reflected record by field name: the root must be an object;
// keys match field names exactly; unknown keys are ignored; missing keys, and values of
// the wrong JSON type, leave the field as it was.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool MapJsonRecord(const TypeInfo& type, void* record, const std::string& text, std::string* error);

template <class T>
bool FromJson(const std::string& text, T& record, std::string* error = nullptr) {
    void* self;
    if constexpr (std::is_base_of_v<Component, T>)
        self = static_cast<Component*>(&record);
    else
        self = &record;
    return MapJsonRecord(TypeOf<T>(), self, text, error);
}

}  // namespace engine
