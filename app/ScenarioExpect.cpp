// Expectations: what a scenario reads from the game, each compared by CompareValue.
#include <cmath>

#include "app/ScenarioSteps.h"
#include "app/ScenarioTarget.h"
#include "app/ScenarioValue.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace app {

using json = nlohmann::json;
using namespace engine;

namespace {

// The comparison an expectation gives, or "equals" the fallback when it gives none.
json WithDefault(const json& expect, const json& fallback) {
    // Any comparison given replaces the fallback entirely: {"timeScale": 0} means equals 0, but
    // {"timeScale": 0, "above": 0.5} tests only the 0.5.
    if (HasComparison(expect)) return expect;
    json spec = expect;
    spec["equals"] = fallback;
    return spec;
}

// A reference to a live object reads as "<object path>:<component type>", so a field
// expectation can name what a reference points at ("contains": "ChaseState").
json DescribeRef(const json& written) {
    // Only an object whose "handle" is a list of two is taken for a reference; every other field
    // value passes through unchanged.
    if (!written.is_object() || !written.contains("handle") || !written["handle"].is_array() ||
        written["handle"].size() != 2)
        return written;
    const json& h = written["handle"];
    Object* o = Object::Lookup(ObjectHandle{h[0].get<uint32_t>(), h[1].get<uint32_t>()});
    // A handle that no longer finds its object reads as JSON null, not as a text, so a dead
    // reference differs from any "<path>:<type>".
    if (!o) return nullptr;
    if (auto* c = dynamic_cast<Component*>(o))
        return c->gameObject().Path() + ":" + (c->typeInfo() ? c->typeInfo()->name : "?");
    return o->DebugName();
}

// `what` opens the message, so callers pass the key in its quotes. An empty text is accepted,
// which SoundsExpect needs for its "any source". `out` is untouched on failure.
bool ReadName(const json& value, const char* what, std::string& out, std::string& failure) {
    if (!value.is_string()) {
        failure = std::string(what) + " needs a name, got " + value.dump();
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool LogExpect(const json& value, const json& expect, const ScenarioRun& run,
               std::string& failure) {
    std::string text;
    if (!ReadName(value, "\"log\"", text, failure)) return false;
    // Without a capture no line counts as present, so only "present": false can hold.
    bool present = run.log && run.log->Contains(text);
    // The comparison is built from "present" alone; operands such as "contains" in the same
    // expectation have no effect here.
    return CompareValue("a log line with \"" + text + "\"", present,
                        {{"equals", expect.value("present", true)}}, failure);
}

bool SceneExpect(const json& value, const json& expect, const ScenarioRun&, std::string& failure) {
    Scene* s = SceneManager::GetActiveScene();
    // With no scene loaded the name compares as an empty text, so the expectation fails in the
    // ordinary way instead of reading through a null pointer.
    return CompareValue("the loaded scene", s ? s->name() : "", WithDefault(expect, value),
                        failure);
}

// The stored value read as the type the expectation compares with.
json StoredPref(const std::string& key, const json& spec) {
    // The first operand in this order decides the type, so an expectation that gives several
    // should use one type for all. "above": 1 reads an int, "above": 1.5 a float.
    for (const char* op : {"equals", "near", "contains", "below", "above"}) {
        if (!spec.contains(op)) continue;
        const json& operand = spec[op];
        // The std::string is needed because == on two char pointers would compare addresses.
        // "contains" reads a text whatever its operand is.
        if (operand.is_string() || std::string(op) == "contains")
            return Preferences::GetString(key);
        if (operand.is_number_integer()) return Preferences::GetInt(key, 0);
        return Preferences::GetFloat(key, 0.f);
    }
    return Preferences::GetInt(key, 0);
}

bool PrefExpect(const json& value, const json& expect, const ScenarioRun&, std::string& failure) {
    std::string key;
    if (!ReadName(value, "\"pref\"", key, failure)) return false;
    // "stored" takes over the expectation: the value is not read, and other operands beside it are
    // ignored.
    if (expect.contains("stored"))
        return CompareValue("whether preference \"" + key + "\" is stored",
                            Preferences::HasKey(key), {{"equals", expect["stored"]}}, failure);
    // The default has to be in place before StoredPref, which picks the type from the operands:
    // the integer 0 makes it read an int.
    json spec = WithDefault(expect, 0);
    return CompareValue("preference \"" + key + "\"", StoredPref(key, spec), spec, failure);
}

bool TimeScaleExpect(const json& value, const json& expect, const ScenarioRun&,
                     std::string& failure) {
    return CompareValue("the time scale", Time::timeScale(), WithDefault(expect, value), failure);
}

bool ActiveExpect(const json& value, const json& expect, const ScenarioRun&, std::string& failure) {
    // A missing object is an answer here, not an error, so {"active": O, "equals": false} holds
    // for it. A malformed or ambiguous name fails whichever answer was expected.
    ObjectLookup found = LookUpObject(value);
    if (found.status == Lookup::Malformed || found.status == Lookup::Ambiguous) {
        failure = found.failure;
        return false;
    }
    bool active = found.object && found.object->activeInHierarchy();
    const char* state = found.object ? (active ? "active" : "inactive") : "missing";
    // The message CompareValue leaves is replaced below, because it could not tell a missing
    // object from an inactive one.
    if (CompareValue("", active, WithDefault(expect, true), failure)) return true;
    failure = "'";
    failure += value.get<std::string>();
    failure += "' is ";
    failure += state;
    return false;
}

bool ExistsExpect(const json& value, const json& expect, const ScenarioRun&, std::string& failure) {
    ObjectLookup found = LookUpObject(value);
    // A name that fits several objects fails even though they exist, since it does not say which
    // one is meant.
    if (found.status == Lookup::Malformed || found.status == Lookup::Ambiguous) {
        failure = found.failure;
        return false;
    }
    return CompareValue("whether " + value.dump() + " exists", found.object != nullptr,
                        WithDefault(expect, true), failure);
}

// Position (world) or scale (local) as [x, y, z]: "near" a point or a named object's
// position, and "xAbove", "yBelow"... per axis.
bool VectorExpect(const json& value, const json& expect, bool scale, std::string& failure) {
    // Serves both kinds: the overall comparison runs first, then each axis bound, and all of them
    // have to hold. The first that does not leaves its message in `failure`.
    GameObject* o = FindTargetObject(value, failure);
    if (!o) return false;
    Vec3 v = scale ? o->transform().localScale() : o->transform().position();
    json actual = {v.x, v.y, v.z};
    std::string what = std::string(scale ? "scale" : "position") + " of '" + o->Path() + "'";
    json spec = expect;
    spec.erase(scale ? "scale" : "position");
    // A name is turned into that object's position at this moment, so under "until" a moving
    // target is followed if the check is repeated each frame. A point given as a list stays as it
    // is.
    if (spec.contains("near") && spec["near"].is_string()) {
        GameObject* other = FindTargetObject(spec["near"], failure);
        if (!other) return false;
        Vec3 p = other->transform().position();
        spec["near"] = {p.x, p.y, p.z};
    }
    if (!CompareValue(what, actual, spec, failure)) return false;
    static const char* kAxes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        for (const char* side : {"Above", "Below"}) {
            std::string key = std::string(kAxes[i]) + side;
            if (!expect.contains(key)) continue;
            // Each axis bound becomes an ordinary comparison of one number: "yAbove": 2 compares
            // actual[1] with {"above": 2}.
            json axisSpec = {{side[0] == 'A' ? "above" : "below", expect[key]}};
            if (!CompareValue(what + " on " + kAxes[i], actual[i], axisSpec, failure)) return false;
        }
    return true;
}

bool PositionExpect(const json& value, const json& expect, const ScenarioRun&,
                    std::string& failure) {
    return VectorExpect(value, expect, false, failure);
}

bool ScaleExpect(const json& value, const json& expect, const ScenarioRun&, std::string& failure) {
    return VectorExpect(value, expect, true, failure);
}

bool FieldExpect(const json& value, const json& expect, const ScenarioRun&, std::string& failure) {
    std::string name;
    if (!ReadName(value, "\"field\"", name, failure)) return false;
    // The expectation itself serves as the target description, since it carries "object" and
    // "component" under the names the lookup uses.
    Component* c = FindTargetComponent(expect, failure);
    if (!c) return false;
    const FieldInfo* f = c->typeInfo()->FindField(name);
    if (!f) {
        failure = "no field '" + name + "'";
        return false;
    }
    WriteContext w;
    // The field is written out as JSON and compared in that form. No default is added, so the
    // expectation has to bring its own comparison.
    return CompareValue("field " + name, DescribeRef(f->write(c, w)), expect, failure);
}

// {"enabled": O, "component": C}: whether the component is enabled (default: it is).
bool EnabledExpect(const json& value, const json& expect, const ScenarioRun&,
                   std::string& failure) {
    // Here the object stands under "enabled", so it is moved to "object" for the lookup.
    // "component" is copied only when given, as a target like "@C" does without it.
    json spec = {{"object", value}};
    if (expect.contains("component")) spec["component"] = expect["component"];
    Component* c = FindTargetComponent(spec, failure);
    if (!c) return false;
    return CompareValue("whether " + c->DebugName() + " is enabled", c->enabled(),
                        WithDefault(expect, true), failure);
}

// {"animator": O, "state": name} plays that state; {"animator": O, "bool": name, ...}
// compares one of its bools (default: set).
bool AnimatorExpect(const json& value, const json& expect, const ScenarioRun&,
                    std::string& failure) {
    Component* c = FindTargetComponent({{"object", value}, {"component", "Animator"}}, failure);
    if (!c) return false;
    // The cast relies on the lookup above having asked for the type "Animator"; the two have to
    // change together.
    auto& animator = static_cast<Animator&>(*c);
    if (!expect.contains("state") && !expect.contains("bool")) {
        failure = "an animator expectation needs \"state\" or \"bool\"";
        return false;
    }
    // The state is compared by equality only. With "state" and "bool" together both must hold, and
    // operands such as "equals" belong to the bool.
    if (expect.contains("state") &&
        !CompareValue("the animator's state", animator.GetCurrentStateInfo().name,
                      {{"equals", expect["state"]}}, failure))
        return false;
    if (!expect.contains("bool")) return true;
    std::string name;
    if (!ReadName(expect["bool"], "\"bool\"", name, failure)) return false;
    json spec = expect;
    spec.erase("state");
    return CompareValue("the animator's bool " + name, animator.GetBool(name),
                        WithDefault(spec, true), failure);
}

// How many sounds the null audio device started since the run began or the last
// "clearSounds": from the source at a path ("" for any), with "clip" in the clip's name.
bool SoundsExpect(const json& value, const json& expect, const ScenarioRun&, std::string& failure) {
    std::string source;
    if (!ReadName(value, "\"sounds\"", source, failure)) return false;
    // Only the null device keeps the list of plays, so with any other device the expectation fails
    // rather than count 0 and seem to hold.
    NullAudioBackend* device = Audio::Get().nullBackend();
    if (!device) {
        failure = "sounds are only logged on the null audio device";
        return false;
    }
    std::string clip = expect.value("clip", "");
    int count = 0;
    // The source path has to match exactly, the clip only in part. If one source played "Step1",
    // "Step2" and "Jump", the clip "Step" counts 2. Without "clip" the search text is empty, which
    // find locates in every name.
    for (const PlayRecord& play : device->plays())
        if ((source.empty() || play.source == source) && play.clip.find(clip) != std::string::npos)
            ++count;
    json spec = expect;
    spec.erase("sounds");
    spec.erase("clip");
    std::string from = source.empty() ? "anywhere" : "'" + source + "'";
    // The fallback 0 makes an expectation without operands a test for silence.
    return CompareValue("sounds with \"" + clip + "\" from " + from, count, WithDefault(spec, 0),
                        failure);
}

// The first drawable element of the subtree (shown or not) that reaches past the screen.
const GameObject* OffScreen(const GameObject& object, UIRect& bounds) {
    constexpr float kSlack = 0.5f;  // a pixel's rounding
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // An element without a graphic is not measured itself, but its children still are.
    if (object.GetComponent<Graphic>()) {
        bounds = FrameOf(object).ScreenBounds();
        // On a screen 1280 wide, a right edge at 1280.4 passes and one at 1280.6 does not.
        if (bounds.min.x < -kSlack || bounds.min.y < -kSlack || bounds.max.x > w + kSlack ||
            bounds.max.y > h + kSlack)
            return &object;
    }
    // The search stops at the first hit, so `bounds` still holds the rectangle of the returned
    // element. When nothing is found it holds the last one measured, or is untouched, and should
    // not be read.
    for (int i = 0; i < object.childCount(); ++i)
        if (const GameObject* out = OffScreen(object.child(i), bounds)) return out;
    return nullptr;
}

bool OnScreenExpect(const json& value, const json& expect, const ScenarioRun&,
                    std::string& failure) {
    GameObject* o = FindTargetObject(value, failure);
    if (!o) return false;
    UIRect bounds;
    const GameObject* out = OffScreen(*o, bounds);
    // A subtree without graphics has nothing past the edge, so it counts as on screen.
    if (CompareValue("", out == nullptr, WithDefault(expect, true), failure)) return true;
    std::string screen = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
    // Reaching this with no element outside means the expectation wanted one, so the message says
    // that everything fits.
    if (!out) {
        failure = "'" + o->Path() + "' lies within the " + screen + " screen";
        return false;
    }
    json box = {bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y};
    failure = "'" + out->Path() + "' spans " + box.dump() + ", past the " + screen + " screen";
    return false;
}

// Pairs each key with its check. A new kind needs a function of the same signature and a row here.
const ExpectKind kExpectations[] = {
    {"log", LogExpect},           {"scene", SceneExpect},
    {"pref", PrefExpect},         {"timeScale", TimeScaleExpect},
    {"active", ActiveExpect},     {"exists", ExistsExpect},
    {"position", PositionExpect}, {"scale", ScaleExpect},
    {"field", FieldExpect},       {"enabled", EnabledExpect},
    {"animator", AnimatorExpect}, {"sounds", SoundsExpect},
    {"onScreen", OnScreenExpect},
};

}  // namespace

// The span views a static array, so it and pointers to its entries stay valid for the whole
// program.
std::span<const ExpectKind> ExpectKinds() {
    return kExpectations;
}

}  // namespace app
