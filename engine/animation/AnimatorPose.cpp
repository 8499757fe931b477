/*
 * Poses an object and its children from clips, blending two of them during a fade. Bind, which
 * must come first, merges the curves of the controller's clips into one list of channels, each a
 * target and a property with the value it had at that moment. Apply then writes each channel whose
 * target can still be found, using that base value where a clip has no curve for it. The clips are
 * kept as bare pointers, so the controller must outlive the binding.
 */
#include "engine/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {}  // namespace

// Maps normalised time to seconds within the clip. At length 2, a time of 2.25 gives 0.5 when
// looping and 2 when not. A looping clip at exactly 1 is back at 0, while one that does not loop
// holds its last moment.
float ClipSeconds(const AnimationClip& clip, float normalizedTime) {
    const float t = clip.loop ? normalizedTime - std::floor(normalizedTime)
                              : std::clamp(normalizedTime, 0.f, 1.f);
    return t * clip.length;
}

void AnimatorPose::Clear() {
    channels_.clear();
    clips_.clear();
}

// Base values are read from the objects as they stand now, so a pose already applied becomes the
// base of a new binding. Targets that cannot be found are logged and do not stop the rest.
void AnimatorPose::Bind(Transform& root, const AnimatorController& controller,
                        const std::string& owner) {
    Clear();
    for (const AnimatorState& state : controller.states) {
        const AnimationClip* clip = state.clip.get();
        // A clip used by several states is bound once.
        if (!clip || CurvesOf(clip)) continue;
        // Invariant: each clip's list has one entry per channel, holding a curve index or -1. If
        // clip A keys channels 0 and 1, and clip B keys channel 1 and a new one, A ends with 0, 1,
        // -1 and B with -1, 0, 1.
        std::vector<int> curves(channels_.size(), -1);
        for (size_t k = 0; k < clip->curves.size(); ++k) {
            const ClipCurve& curve = clip->curves[k];
            size_t i = 0;
            while (i < channels_.size() &&
                   !(channels_[i].path == curve.path && channels_[i].property == curve.property &&
                     channels_[i].blendShape == curve.blendShape))
                ++i;
            if (i == channels_.size()) {
                Channel ch;
                ch.path = curve.path;
                ch.property = curve.property;
                ch.blendShape = curve.property == ClipProperty::BlendShape ? curve.blendShape : 0;
                Transform* t = curve.path.empty() ? &root : root.Find(curve.path);
                if (!t) {
                    Log::Error(owner + ": clip " + clip->path + " animates '" + curve.path +
                               "', which is not below the animated object");
                } else if (curve.property == ClipProperty::BlendShape) {
                    auto* mesh = t->gameObject().GetComponent<SkinnedMeshRenderer>();
                    if (!mesh)
                        Log::Error(owner + ": clip " + clip->path + " sets blend shapes of '" +
                                   curve.path + "', which has no skinned mesh");
                    else {
                        ch.target = mesh->handle();
                        ch.base.value.x = mesh->GetBlendShapeWeight(ch.blendShape);
                    }
                } else {
                    ch.target = t->handle();
                    ch.base.value = curve.property == ClipProperty::Scale ? t->localScale()
                                                                          : t->localPosition();
                    ch.base.rotation = t->localRotation();
                }
                // Added even when the target was not found, so a later clip with the same path and
                // property matches this channel and does not log the error again.
                channels_.push_back(std::move(ch));
                curves.push_back(-1);
                // Clips bound earlier do not key the new channel.
                for (auto& [other, list] : clips_) list.push_back(-1);
            }
            curves[i] = static_cast<int>(k);
        }
        clips_.emplace_back(clip, std::move(curves));
    }
}

// Null for a null or unbound clip, which Value answers with the base. The pointer leads into
// clips_, so it holds only until the next Bind or Clear.
const std::vector<int>* AnimatorPose::CurvesOf(const AnimationClip* clip) const {
    if (!clip) return nullptr;
    for (const auto& [c, curves] : clips_)
        if (c == clip) return &curves;
    return nullptr;
}

ClipKey AnimatorPose::Value(const AnimationClip* clip, const std::vector<int>* curves,
                            size_t channel, float seconds) const {
    if (!clip || !curves || (*curves)[channel] < 0) return channels_[channel].base;
    return clip->curves[(*curves)[channel]].Sample(seconds);
}

// Weight 0 shows `from` and 1 shows `to`; values outside are clamped. A null clip stands for the
// base values, and a channel keyed by just one of the two clips fades to or from its base, so
// nothing lingers from the old clip.
void AnimatorPose::Apply(const AnimationClip* from, float fromSeconds, const AnimationClip* to,
                         float toSeconds, float weight) {
    const std::vector<int>* toCurves = CurvesOf(to);
    const std::vector<int>* fromCurves = CurvesOf(from);
    const float w = std::clamp(weight, 0.f, 1.f);
    for (size_t i = 0; i < channels_.size(); ++i) {
        const Channel& ch = channels_[i];
        // Looked up on each call because targets are held by handle, not by pointer; one that is
        // gone is skipped and the other channels still move.
        Object* target = Object::Lookup(ch.target);
        if (!target) continue;
        if (ch.property == ClipProperty::BlendShape) {
            auto* mesh = dynamic_cast<SkinnedMeshRenderer*>(target);
            if (!mesh) continue;
            const float a = Value(from, fromCurves, i, fromSeconds).value.x;
            const float b = Value(to, toCurves, i, toSeconds).value.x;
            // With 10 in the old clip, 30 in the new one and w at 0.25, the weight set is 15.
            mesh->SetBlendShapeWeight(ch.blendShape, a + (b - a) * w);
            continue;
        }
        auto* t = dynamic_cast<Transform*>(target);
        if (!t) continue;
        ClipKey v = Value(to, toCurves, i, toSeconds);
        // With the fade over, `from` has no influence and need not be sampled.
        if (w < 1.f) {
            const ClipKey a = Value(from, fromCurves, i, fromSeconds);
            v.value = math::Lerp(a.value, v.value, w);
            v.rotation = math::Slerp(a.rotation, v.rotation, w);
        }
        if (ch.property == ClipProperty::Position)
            t->SetLocalPosition(v.value);
        else if (ch.property == ClipProperty::Rotation)
            t->SetLocalRotation(v.rotation);
        else
            t->SetLocalScale(v.value);
    }
}

}  // namespace engine
