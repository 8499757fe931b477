/*
 * Turns a clip's JSON into curves and events, and reads curve values back at a given time. Load
 * hands the path to the shared asset cache, which reaches LoadFile; that reads the JSON and passes
 * it to ParseAnimationClip, where a ClipParser checks and fills a new clip. The first error ends
 * the parse with null and a message, and the half-filled clip is dropped. Sample does no checks of
 * its own: it relies on the parser having left each curve with at least one key and strictly
 * rising times.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/ParseChecks.h"
#include "engine/core/Asset.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

using nlohmann::json;

// The base is private, so callers see only Run. Its file_ and error_ carry the file name and the
// message through the checks.
class ClipParser : ParseChecks {
public:
    using ParseChecks::ParseChecks;

    std::shared_ptr<AnimationClip> Run(const json& doc) {
        if (!doc.is_object()) return Fail("", "expected an object");
        if (!OnlyKeys(doc, "", {"length", "loop", "curves", "events"})) return nullptr;
        auto clip = std::make_shared<AnimationClip>();
        clip->path = file_;
        // Length is settled before curves and events, as both are checked against it. The lower
        // bound also keeps it from being zero, which matters because event times in seconds are
        // divided by it.
        if (!doc.contains("length") || !doc["length"].is_number() ||
            doc["length"].get<float>() < 1e-3f || doc["length"].get<float>() > 1e4f)
            return Fail("", "'length' must be a number of seconds from 0.001 to 10000");
        clip->length = doc["length"].get<float>();
        if (doc.contains("loop")) {
            if (!doc["loop"].is_boolean()) return Fail("", "'loop' must be true or false");
            clip->loop = doc["loop"].get<bool>();
        }
        if (doc.contains("curves")) {
            if (!doc["curves"].is_array()) return Fail("", "'curves' must be a list");
            for (size_t i = 0; i < doc["curves"].size(); ++i) {
                ClipCurve curve;
                // Places in messages count from 1, so the third key of the second curve is
                // reported as "curve 2: key 3".
                if (!Curve(doc["curves"][i], "curve " + std::to_string(i + 1), *clip, curve))
                    return nullptr;
                clip->curves.push_back(std::move(curve));
            }
        }
        if (doc.contains("events") && !ParseAnimationEvents(doc["events"], clip->length, file_,
                                                            "events", clip->events, error_))
            return nullptr;
        return clip;
    }

private:
    // The shared check's record, with the null a failed Run returns.
    std::nullptr_t Fail(const std::string& where, const std::string& what) {
        ParseChecks::Fail(where, what);
        return nullptr;
    }

    bool Curve(const json& c, const std::string& where, const AnimationClip& clip,
               ClipCurve& curve) {
        // Fail returns a null pointer constant here, which does not convert to bool in a return;
        // the comma drops it and yields false.
        if (!c.is_object()) return Fail(where, "expected an object"), false;
        if (!OnlyKeys(c, where, {"path", "property", "index", "keys"})) return false;
        if (c.contains("path")) {
            if (!c["path"].is_string()) return Fail(where, "'path' must be a string"), false;
            curve.path = c["path"].get<std::string>();
        }
        const std::string property = c.value("property", "");
        if (property == "position")
            curve.property = ClipProperty::Position;
        else if (property == "rotation")
            curve.property = ClipProperty::Rotation;
        else if (property == "scale")
            curve.property = ClipProperty::Scale;
        else if (property == "blendShape")
            curve.property = ClipProperty::BlendShape;
        else
            return Fail(where,
                        "'property' must be \"position\", \"rotation\", \"scale\" or "
                        "\"blendShape\""),
                   false;
        const bool weight = curve.property == ClipProperty::BlendShape;
        // One comparison catches both mistakes: a blend shape curve without an index, and any
        // other curve with one.
        if (c.contains("index") != weight)
            return Fail(where, weight ? "a blend shape curve needs an 'index'"
                                      : "only blend shape curves take an 'index'"),
                   false;
        if (weight) {
            if (!c["index"].is_number_integer() || c["index"].get<int>() < 0 ||
                c["index"].get<int>() > 255)
                return Fail(where, "'index' must be a whole number from 0 to 255"), false;
            curve.blendShape = c["index"].get<int>();
        }
        if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
            return Fail(where, "'keys' must be a list of at least one key"), false;
        for (size_t k = 0; k < c["keys"].size(); ++k) {
            const json& key = c["keys"][k];
            const std::string at = where + ": key " + std::to_string(k + 1);
            if (!key.is_object() || !key.contains("t") || !key["t"].is_number() ||
                !key.contains("v"))
                return Fail(at, "expected {\"t\": seconds, \"v\": value}"), false;
            ClipKey out;
            out.time = key["t"].get<float>();
            // The small slack admits a last key that rounding puts just past the end: 0.80005
            // passes in a clip of 0.8 s.
            if (out.time < 0.f || out.time > clip.length + 1e-4f)
                return Fail(at, "'t' must lie within the clip's length"), false;
            // Equal times are refused as well as falling ones, since Sample divides by the gap
            // between neighbouring keys.
            if (!curve.keys.empty() && out.time <= curve.keys.back().time)
                return Fail(at, "key times must rise"), false;
            if (!Value(key["v"], weight, at, out)) return false;
            // Converted once here, so that sampling only has to blend quaternions. The Euler
            // angles stay in the key's value.
            if (curve.property == ClipProperty::Rotation) out.rotation = math::FromEuler(out.value);
            curve.keys.push_back(out);
        }
        return true;
    }

    bool Value(const json& v, bool weight, const std::string& at, ClipKey& out) {
        if (weight) {
            if (!v.is_number()) return Fail(at, "'v' must be a number"), false;
            out.value = Vec3(v.get<float>(), 0.f, 0.f);
            return true;
        }
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number())
            return Fail(at, "'v' must be three numbers"), false;
        out.value = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        // The test is written as a negated "within range" so that NaN, which fails every
        // comparison, is refused too.
        for (int i = 0; i < 3; ++i)
            if (!(std::abs(out.value[i]) <= 1e6f)) return Fail(at, "'v' is out of range"), false;
        return true;
    }
};

// The path is relative to the assets folder and goes on unchanged as the clip's path and the file
// name in messages.
std::shared_ptr<AnimationClip> LoadFile(const std::string& path, std::string& error) {
    json doc;
    if (!ReadJsonFile(Paths::Assets() / path, doc, error)) return nullptr;
    return ParseAnimationClip(doc, path, error);
}

}  // namespace

// For keys at 0, 0.4 and 0.8 s, a time of 0.1 falls between the first two with f = 0.1 / 0.4 =
// 0.25, so a position going from 0 to 8 gives 2. Outside the keys, the end key is returned whole,
// with its own time rather than the one asked for.
ClipKey ClipCurve::Sample(float seconds) const {
    if (seconds <= keys.front().time) return keys.front();
    if (seconds >= keys.back().time) return keys.back();
    // The two returns above ensure that this finds neither the first key nor the end, so both
    // neighbours exist.
    const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                        [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *after;
    const ClipKey& a = *(after - 1);
    const float f = (seconds - a.time) / (b.time - a.time);
    ClipKey out;
    out.time = seconds;
    // Only the member that belongs to the property is filled between keys; the other keeps its
    // default.
    if (property == ClipProperty::Rotation)
        out.rotation = math::Slerp(a.rotation, b.rotation, f);
    else
        out.value = math::Lerp(a.value, b.value, f);
    return out;
}

std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::json& doc,
                                                  const std::string& file, std::string& error) {
    error.clear();
    return ClipParser(file, error).Run(doc);
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path,
                                                         std::string& error) {
    // The loader must be in place before LoadAsset runs. The static's initialiser sets it on the
    // first call and never again.
    static const bool registered = [] {
        AssetLoader<AnimationClip>::load = &LoadFile;
        return true;
    }();
    (void)registered;
    return LoadAsset<AnimationClip>(path, error);
}

}  // namespace engine
