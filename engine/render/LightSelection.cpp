#include "engine/render/LightSelection.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LightModel.h"

namespace engine {

std::vector<const Light*> SelectLights(const std::vector<const Light*>& lights, const Vec3& boxMin,
                                       const Vec3& boxMax, int maxLights) {
    struct Ranked {
        const Light* light;
        float weight;
    };
    std::vector<Ranked> ranked;
    for (const Light* light : lights) {
        float brightness =
            light->intensity * std::max({light->color.r, light->color.g, light->color.b});
        if (brightness <= 0.f) continue;
        if (light->type == LightType::Directional) {
            // Ahead of any local light of the same brightness.
            ranked.push_back({light, brightness * 2.f});
            continue;
        }
        Vec3 at = light->transform().position();
        float gap = math::Distance(at, glm::clamp(at, boxMin, boxMax));
        if (gap >= light->range) continue;
        // At least a sliver, so a light that touches the object's edge is never dropped for
        // one that misses it.
        float falloff = std::max(light_model::RangeFalloff(gap, light->range), 1e-3f);
        ranked.push_back({light, brightness * falloff});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.weight > b.weight; });
    std::vector<const Light*> out;
    for (const Ranked& r : ranked) {
        if (static_cast<int>(out.size()) >= maxLights) break;
        out.push_back(r.light);
    }
    return out;
}

}  // namespace engine
