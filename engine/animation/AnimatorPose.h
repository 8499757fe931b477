// The pose an animator writes: one channel per (child path, property) that any clip of
// its controller keys, each bound to its transform or skinned mesh once per controller.
// A clip sets the channels it keys; the others return to the value they had when bound,
// so a clip never leaves a limb where another clip put it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

struct AnimatorController;
class Transform;

class AnimatorPose {
public:
    // Finds the channels' targets below `root`; a path that names nothing is logged once
    // and its curves are skipped.
    void Bind(Transform& root, const AnimatorController& controller, const std::string& owner);
    void Clear();

    // Writes `to` at `toSeconds` blended from `from` at `fromSeconds` by `weight` (1: all
    // `to`). A null `from` stands for the bound pose.
    void Apply(const AnimationClip* from, float fromSeconds, const AnimationClip* to,
               float toSeconds, float weight);

    size_t channelCount() const { return channels_.size(); }

private:
    struct Channel {
        std::string path;
        ClipProperty property = ClipProperty::Position;
        int blendShape = 0;
        ObjectHandle target;  // the Transform, or the SkinnedMeshRenderer for weights
        ClipKey base;
    };
    // Per clip, the curve that keys each channel (-1: none).
    const std::vector<int>* CurvesOf(const AnimationClip* clip) const;
    ClipKey Value(const AnimationClip* clip, const std::vector<int>* curves, size_t channel,
                  float seconds) const;

    std::vector<Channel> channels_;
    std::vector<std::pair<const AnimationClip*, std::vector<int>>> clips_;
};

// Seconds into `clip` at a state's normalised time.
float ClipSeconds(const AnimationClip& clip, float normalizedTime);

}  // namespace engine
