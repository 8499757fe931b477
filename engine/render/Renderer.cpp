/*
 * Resolves which material a renderer draws with. SetSharedMaterial drops any own copy and clears
 * the flag, so the next material() call clones again, from the default material if none is
 * assigned.
 */
#include "engine/render/Renderer.h"

#include "engine/render/MaterialField.h"

namespace engine {

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("material", &Renderer::material_);
}

Material& Renderer::sharedMaterial() const {
    static Material defaultMaterial;
    return material_ ? *material_ : defaultMaterial;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = sharedMaterial().Clone();
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace engine
