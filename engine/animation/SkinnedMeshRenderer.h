// SkinnedMeshRenderer: a mesh's blend-shape weights by index (0 to 100 by convention).
// Data only: the renderer may ignore it, as there is no skinned geometry to deform.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class SkinnedMeshRenderer : public Component {
public:
    int blendShapeCount = 0;
    std::vector<float> blendShapeWeights;  // missing entries count as 0

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

    // An index outside 0..blendShapeCount-1 logs one error line (once per renderer) and
    // changes nothing; reading it answers 0.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    bool InRange(int index) const;
    mutable bool reportedRange_ = false;
};

}  // namespace engine
