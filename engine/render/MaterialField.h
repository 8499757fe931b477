// Scene-file codec of a renderer's material: a material file path (shared with every
// renderer that names the same file), an inline object (this renderer's own), or null
// (the default material). Include only from the .cpp that reflects the field.
#pragma once

#include <memory>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

template <>
struct Codec<std::shared_ptr<Material>> {
    static bool Read(const json& j, std::shared_ptr<Material>& v, ReadContext& c) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (j.is_string()) {
            std::string error;
            auto loaded = LoadAsset<Material>(j.get<std::string>(), error);
            if (!loaded)
                return c.Fail("cannot load material '" + Excerpt(j.get<std::string>()) +
                              "': " + error);
            v = std::move(loaded);
            return true;
        }
        auto inline_ = std::make_shared<Material>();
        // References inside find the record again through the pointer it is stored in.
        ReadContext::Place place(c, [](void* field) -> void* {
            return static_cast<std::shared_ptr<Material>*>(field)->get();
        });
        if (!ReadRecord(TypeOf<Material>(), inline_.get(), j, c)) return false;
        v = std::move(inline_);
        return true;
    }
    static json Write(const std::shared_ptr<Material>& v, WriteContext& w) {
        if (!v) return nullptr;
        if (!v->assetPath().empty()) return v->assetPath();
        return WriteRecord(TypeOf<Material>(), v.get(), w);
    }
};

}  // namespace engine
