// An animation clip: keyframed local position, rotation and scale of the animated object's
// children (found by path below it) and blend-shape weights of their skinned meshes, with
// events at set times. Clips are JSON files next to the controllers:
//
//   {"length": 0.8, "loop": true,
//    "curves": [
//      {"path": "Body/LegL", "property": "rotation",              // local Euler degrees
//       "keys": [{"t": 0, "v": [30, 0, 0]}, {"t": 0.4, "v": [-30, 0, 0]},
//                {"t": 0.8, "v": [30, 0, 0]}]},
//      {"path": "Body", "property": "position", "keys": [{"t": 0, "v": [0, 1, 0]}]},
//      {"path": "Body/Face", "property": "blendShape", "index": 0,
//       "keys": [{"t": 0, "v": 0}, {"t": 0.8, "v": 100}]}],
//    "events": [{"seconds": 0.2, "function": "OnFootStep"}]}
//
// "property" is "position", "rotation", "scale" or "blendShape" (with "index"); "" is
// the animated object itself. Key times are seconds within 0..length, in rising order.
// Between keys values are interpolated linearly (rotations along the shortest arc);
// before the first key and after the last the nearest key holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Math.h"

namespace engine {

enum class ClipProperty : uint8_t { Position, Rotation, Scale, BlendShape };

struct ClipKey {
    float time = 0.f;  // seconds
    Vec3 value{0.f};   // position or scale; the weight in x for blend shapes
    Quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    int blendShape = 0;
    std::vector<ClipKey> keys;  // at least one, by time

    // The value at `seconds` (rotations in `rotation`, other properties in `value`).
    ClipKey Sample(float seconds) const;
};

struct AnimationClip {
    std::string path;  // as loaded, for log lines
    float length = 1.f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // by normalised time

    // Loads assets/<path>, shared with every other user of that path; null and `error`
    // on failure.
    static std::shared_ptr<const AnimationClip> Load(const std::string& path, std::string& error);
};

// Null with one message naming `file` and the place on the first error.
std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::json& doc,
                                                  const std::string& file, std::string& error);

}  // namespace engine
