// Renderer: the base of components that draw a surface with a material.
// `sharedMaterial()` may be shared with other renderers; the first call to `material()`
// gives this renderer a copy of its own, so changes through it touch nothing else.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    static void Reflect(TypeBuilder<Renderer>& t);

    // The material as assigned. Without one, the default material every such renderer
    // shares.
    Material& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance, copied from the shared material on first use.
    Material& material();
    // True once `material()` made an instance of its own.
    bool hasOwnMaterial() const { return ownsMaterial_; }

protected:
    Renderer() = default;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
