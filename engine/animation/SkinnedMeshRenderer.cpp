/*
 * Stores blend-shape weights sparsely: the vector may be shorter than the count, and both
 * accessors pass through one range check.
 */
#include "engine/animation/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Field("blendShapeCount", &SkinnedMeshRenderer::blendShapeCount);
    t.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

REGISTER_TYPE(SkinnedMeshRenderer)

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!InRange(index)) return;
    // The first write past the end grows the vector to the full count: with 4 shapes and no
    // weights, setting index 2 gives four entries, the others 0.
    if (blendShapeWeights.size() <= static_cast<size_t>(index))
        blendShapeWeights.resize(static_cast<size_t>(blendShapeCount), 0.f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // A valid index without a stored weight reads as 0 and logs nothing.
    if (!InRange(index) || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.f;
    return blendShapeWeights[static_cast<size_t>(index)];
}

bool SkinnedMeshRenderer::InRange(int index) const {
    if (index >= 0 && index < blendShapeCount) return true;
    // The flag is mutable so that the const getter can set it too.
    if (!reportedRange_) {
        reportedRange_ = true;
        Log::Error(DebugName() + ": blend shape " + std::to_string(index) + " is out of range (" +
                   std::to_string(blendShapeCount) + " blend shapes)");
    }
    return false;
}

}  // namespace engine
