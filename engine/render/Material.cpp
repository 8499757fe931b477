/*
 * Loads materials from JSON files, reflects their fields and keeps their named float properties. A
 * file is parsed, read through the reflected fields and given its asset path only once that has
 * succeeded. Floats are stored in each material by name; integer ids are indexes into one shared
 * name table, so the id overloads look the name up and go through the string overloads.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <mutex>

#include "engine/core/Paths.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnumField.h"

namespace engine {
namespace {

struct PropertyNames {
    std::mutex mutex;
    std::vector<std::string> names;
};

// Built on the first call, so static initialisers in other files can already ask for ids.
PropertyNames& Names() {
    static PropertyNames table;
    return table;
}

// Null for a negative id or one not handed out yet; the id overloads then ignore a write and read
// 0.
const std::string* NameOf(int id) {
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    if (id < 0 || id >= static_cast<int>(table.names.size())) return nullptr;
    return &table.names[static_cast<size_t>(id)];
}

// Material files: assets/<path>, a JSON object with the material's fields.
std::shared_ptr<Material> LoadMaterialFile(const std::string& path, std::string& error) {
    std::ifstream in(Paths::Assets() / path);
    if (!in) {
        error = "file not found";
        return nullptr;
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    ReadContext ctx;
    ctx.file = path;
    if (!ReadRecord(TypeOf<Material>(), material.get(), doc, ctx)) {
        error = ctx.error;
        return nullptr;
    }
    material->SetAssetPath(path);
    return material;
}

// Evaluated for its side effect: it installs the loader without a setup call.
[[maybe_unused]] const bool materialLoaderSet = [] {
    AssetLoader<Material>::load = LoadMaterialFile;
    return true;
}();

}  // namespace

template <>
struct Codec<SurfacePattern> {
    // Indexed by enum value, so the order must match SurfacePattern: "Planks" and 2 read as the
    // same pattern.
    static constexpr std::array<const char*, 4> kNames = {"None", "Tiles", "Planks", "Panels"};
    using Named = NamedEnumCodec<SurfacePattern, 4>;
    static bool Read(const json& j, SurfacePattern& v, ReadContext& c) {
        return Named::Read(j, v, c, kNames);
    }
    static json Write(const SurfacePattern& v, WriteContext&) { return Named::Write(v, kNames); }
};

void MaterialFloat::Reflect(TypeBuilder<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name);
    t.Field("value", &MaterialFloat::value);
}

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color);
    t.Field("emissionColor", &Material::emissionColor);
    t.Field("pattern", &Material::pattern);
    t.Field("patternScale", &Material::patternScale).Range(0.05f, 100.f);
    t.Field("patternStrength", &Material::patternStrength).Range(0.f, 1.f);
    t.Field("floats", &Material::floats);
}

// Asking twice gives the same id. Names are appended and not removed, which keeps earlier ids
// valid.
int Material::PropertyToID(std::string_view name) {
    auto& table = Names();
    std::lock_guard lock(table.mutex);
    for (size_t i = 0; i < table.names.size(); ++i)
        if (table.names[i] == name) return static_cast<int>(i);
    table.names.emplace_back(name);
    return static_cast<int>(table.names.size() - 1);
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats.push_back({std::string(name), value});
}

void Material::SetFloat(int id, float value) {
    if (const std::string* name = NameOf(id)) SetFloat(*name, value);
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& f : floats)
        if (f.name == name) return f.value;
    return 0.f;
}

float Material::GetFloat(int id) const {
    const std::string* name = NameOf(id);
    return name ? GetFloat(*name) : 0.f;
}

// Tells a property stored as 0 from a missing one, which GetFloat cannot.
bool Material::HasProperty(std::string_view name) const {
    for (const auto& f : floats)
        if (f.name == name) return true;
    return false;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // With the path kept, the material codec would write the copy as a reference to the file and
    // lose its changes.
    copy->assetPath_.clear();
    return copy;
}

}  // namespace engine
