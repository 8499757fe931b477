// Material: the colour, emission and named float properties a renderer draws with.
// Materials are shared between renderers (a material file under assets/ is loaded once);
// Renderer::material() gives a renderer an instance of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0.f;
    static void Reflect(TypeBuilder<MaterialFloat>& t);
};

// A surface pattern drawn in world space, so static geometry of any size keeps one scale.
enum class SurfacePattern { None = 0, Tiles = 1, Planks = 2, Panels = 3 };

class Material {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    Color emissionColor{0.f, 0.f, 0.f, 1.f};
    SurfacePattern pattern = SurfacePattern::None;
    float patternScale = 1.f;      // metres per tile, plank width or panel
    float patternStrength = 0.5f;  // 0 plain colour, 1 full contrast
    std::vector<MaterialFloat> floats;

    static void Reflect(TypeBuilder<Material>& t);

    // A number that stands for the property name, stable for the run.
    static int PropertyToID(std::string_view name);

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // 0 when the material has no such property.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool HasProperty(std::string_view name) const;

    // The asset file this material was loaded from ("" for inline and copied materials).
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

    // A copy that belongs to nobody else (and to no file).
    std::shared_ptr<Material> Clone() const;

private:
    std::string assetPath_;
};

}  // namespace engine
