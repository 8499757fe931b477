/*
 * Turns a JSON document into an AnimatorController, swapping names for indices and stopping at the
 * first thing that does not fit. Run makes the passes in a fixed order: parameters, state names,
 * the default state, the contents of each state, then the any-state transitions, because later
 * passes look up what earlier ones stored. A helper that fails returns false up the call chain and
 * Run answers null, so a half-filled controller never reaches the caller. Helpers name the place
 * of an error through the `where` or `owner` text handed down to them.
 */
#include "engine/animation/AnimatorControllerParser.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ParseChecks.h"
#include "engine/reflect/ReadContext.h"

namespace engine {
namespace {

using nlohmann::json;

// Inherits privately, so the checks and the file and error they work with stay internal; Run is
// the one entry point.
class Parser : ParseChecks {
public:
    using ParseChecks::ParseChecks;

    std::shared_ptr<AnimatorController> Run(const json& doc) {
        if (!doc.is_object()) {
            Fail("", "expected an object");
            return nullptr;
        }
        if (!OnlyKeys(doc, "", {"parameters", "defaultState", "states", "anyStateTransitions"}))
            return nullptr;
        auto c = std::make_shared<AnimatorController>();
        c->path = file_;
        // The order matters: conditions need the parameter list, and DefaultState and the
        // transitions need the state names. Swapping these calls would turn good names into
        // "unknown" errors.
        if (!Parameters(doc, *c) || !StateNames(doc, *c) || !DefaultState(doc, *c)) return nullptr;
        const json& states = doc["states"];
        // StateNames pushed one state per JSON entry or failed, so index i means the same state in
        // both lists. c->states must not grow from here on: State holds a reference to an element,
        // and transitions store indices into it.
        for (size_t i = 0; i < states.size(); ++i)
            if (!State(states[i], *c, c->states[i])) return nullptr;
        // A null here is an error and not an absent list: contains() is true for it, and
        // Transitions refuses what is not an array.
        if (doc.contains("anyStateTransitions") &&
            !Transitions(doc["anyStateTransitions"], "any state", true, *c, c->anyStateTransitions))
            return nullptr;
        return c;
    }

private:
    // Points `out` at the list under `key`, or at a shared empty array when the key is absent, so
    // callers can loop without a special case. A key that is there with another type, null
    // included, fails. `out` points into the document, not at a copy, so it may be used only while
    // the document lives.
    bool List(const json& obj, const char* key, const std::string& where, const json*& out) {
        static const json kEmpty = json::array();
        out = &kEmpty;
        if (!obj.contains(key)) return true;
        if (!obj[key].is_array()) return Fail(where, std::string("'") + key + "' must be a list");
        out = &obj[key];
        return true;
    }

    // For required names: absent, of another type and empty all fail with the same message, and
    // `out` is then left as it was.
    bool Name(const json& obj, const char* key, const std::string& where, std::string& out) {
        if (!obj.contains(key) || !obj[key].is_string() || obj[key].get<std::string>().empty())
            return Fail(where, std::string("'") + key + "' must be a non-empty string");
        out = obj[key].get<std::string>();
        return true;
    }

    // An absent key succeeds and leaves `out` alone, so the caller's value acts as the default.
    // State relies on this to keep the looping taken from a clip.
    bool Flag(const json& obj, const char* key, const std::string& where, bool& out) {
        if (!obj.contains(key)) return true;
        if (!obj[key].is_boolean())
            return Fail(where, std::string("'") + key + "' must be true or false");
        out = obj[key].get<bool>();
        return true;
    }

    // Counts from one for the reader of the message: index 0 of the states gives "state 1".
    static std::string Nth(const char* what, size_t i) {
        return std::string(what) + " " + std::to_string(i + 1);
    }

    bool Parameters(const json& doc, AnimatorController& c) {
        const json* list;
        if (!List(doc, "parameters", "", list)) return false;
        for (size_t i = 0; i < list->size(); ++i) {
            const json& p = (*list)[i];
            const std::string where = Nth("parameter", i);
            if (!p.is_object()) return Fail(where, "expected an object");
            if (!OnlyKeys(p, where, {"name", "type", "default"})) return false;
            AnimatorParameter param;
            if (!Name(p, "name", where, param.name)) return false;
            // Messages go by position until the name is known, then by name, which is easier to
            // find in the file.
            const std::string at = "parameter '" + param.name + "'";
            // The lookup sees only the parameters pushed so far, so it is the second of two equal
            // names that is reported. Names have to be unique because conditions find parameters
            // by name.
            if (c.FindParameter(param.name) >= 0) return Fail(at, "named twice");
            const std::string type = p.value("type", "");
            if (type == "float") {
                param.type = AnimatorParameterType::Float;
                if (!Number(p, "default", at, -1e30f, 1e30f, param.defaultFloat)) return false;
            } else if (type == "bool") {
                param.type = AnimatorParameterType::Bool;
                if (!Flag(p, "default", at, param.defaultBool)) return false;
            } else if (type == "trigger") {
                param.type = AnimatorParameterType::Trigger;
                if (p.contains("default")) return Fail(at, "a trigger has no default");
            } else {
                return Fail(at, "'type' must be \"float\", \"bool\" or \"trigger\"");
            }
            c.parameters.push_back(std::move(param));
        }
        return true;
    }

    // Names first, so transitions may lead to states listed after them.
    bool StateNames(const json& doc, AnimatorController& c) {
        // An empty list is refused too, which guarantees that the default index 0 refers to a real
        // state.
        if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
            return Fail("", "'states' must be a list of at least one state");
        const json& states = doc["states"];
        for (size_t i = 0; i < states.size(); ++i) {
            const std::string where = Nth("state", i);
            if (!states[i].is_object()) return Fail(where, "expected an object");
            AnimatorState state;
            if (!Name(states[i], "name", where, state.name)) return false;
            if (c.FindState(state.name) >= 0)
                return Fail("state '" + state.name + "'", "named twice");
            c.states.push_back(std::move(state));
        }
        return true;
    }

    // Without the key, defaultState stays 0, the first state listed. Needs the names from
    // StateNames; a name not found would otherwise leave -1 as the index.
    bool DefaultState(const json& doc, AnimatorController& c) {
        if (!doc.contains("defaultState")) return true;
        std::string name;
        if (!Name(doc, "defaultState", "", name)) return false;
        c.defaultState = c.FindState(name);
        if (c.defaultState < 0) return Fail("", "default state '" + name + "' is not a state");
        return true;
    }

    // Fills in one state whose name is already set. `state` is an element of c.states, so `c`
    // serves only for looking up names and parameter types while this one element changes.
    bool State(const json& s, const AnimatorController& c, AnimatorState& state) {
        const std::string where = "state '" + state.name + "'";
        if (!OnlyKeys(
                s, where,
                {"name", "clip", "length", "loop", "speed", "behaviours", "events", "transitions"}))
            return false;
        // Clip goes first because it writes the length and loop of the state; a "loop" in the
        // state is read after it and wins. The lower bound on "length" keeps zero out, since
        // playback divides by it: at speed 2 and length 0.5, a dt of 0.1 advances the normalised
        // time by 0.4. Speed 0 is allowed and holds the state still.
        if (!Clip(s, where, state) || !Number(s, "length", where, 1e-3f, 1e6f, state.length) ||
            !Flag(s, "loop", where, state.loop) ||
            !Number(s, "speed", where, 0.f, 1e3f, state.speed))
            return false;
        const json* list;
        if (!List(s, "transitions", where, list) ||
            !Transitions(*list, where, false, c, state.transitions))
            return false;
        // Has to follow the clip and "length" steps, as the events are parsed against
        // state.length.
        if (!List(s, "events", where, list) || !Events(*list, where, state)) return false;
        if (!List(s, "behaviours", where, list) || !Behaviours(*list, where, state)) return false;
        return true;
    }

    // Reads the transitions of a state and the any-state ones alike; `anyState` picks the rules
    // that differ. The order of the list is kept, since it decides which transition is tried
    // first.
    bool Transitions(const json& list, const std::string& owner, bool anyState,
                     const AnimatorController& c, std::vector<AnimatorTransition>& out) {
        if (!list.is_array()) return Fail(owner, "transitions must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& t = list[i];
            const std::string where = owner + ": " + Nth("transition", i);
            if (!t.is_object()) return Fail(where, "expected an object");
            if (!OnlyKeys(
                    t, where,
                    {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}))
                return false;
            AnimatorTransition tr;
            std::string to;
            if (!Name(t, "to", where, to)) return false;
            // An index is enough because all the names are in already. With the states Idle and
            // Walk, a "to" of "Walk" inside Idle gives 1, although the contents of Walk have not
            // been read yet.
            tr.to = c.FindState(to);
            if (tr.to < 0) return Fail(where, "'" + to + "' is not a state");
            // Recorded apart from the number, so that an "exitTime" of 0 can be told from none at
            // all.
            tr.hasExitTime = t.contains("exitTime");
            if (!Number(t, "exitTime", where, 0.f, 1e6f, tr.exitTime) ||
                !Number(t, "duration", where, 0.f, 1e6f, tr.duration) ||
                !Number(t, "offset", where, 0.f, 1.f, tr.offset))
                return false;
            // Refused even when it is false: the key has no meaning for a state's own transition.
            if (t.contains("canTransitionToSelf") && !anyState)
                return Fail(where, "only any-state transitions take 'canTransitionToSelf'");
            if (!Flag(t, "canTransitionToSelf", where, tr.canTransitionToSelf)) return false;
            const json* conditions;
            if (!List(t, "conditions", where, conditions)) return false;
            for (size_t k = 0; k < conditions->size(); ++k) {
                AnimatorCondition cond;
                if (!Condition((*conditions)[k], where + ": " + Nth("condition", k), c, cond))
                    return false;
                tr.conditions.push_back(cond);
            }
            // An exit time alone does not do here, whereas a state's own transition with
            // "exitTime": 1 and no conditions passes the next check.
            if (anyState && tr.conditions.empty())
                return Fail(where, "an any-state transition needs a condition");
            if (tr.conditions.empty() && !tr.hasExitTime)
                return Fail(where, "a transition needs a condition or an exit time");
            out.push_back(std::move(tr));
        }
        return true;
    }

    // Resolves the parameter and the mode, then checks that they fit together. Since parameter
    // types are fixed once parsed, a stored condition can be tested by its mode alone: Greater and
    // Less refer to floats, True and False to bools, Trigger to triggers.
    bool Condition(const json& j, const std::string& where, const AnimatorController& c,
                   AnimatorCondition& cond) {
        if (!j.is_object()) return Fail(where, "expected an object");
        if (!OnlyKeys(j, where, {"parameter", "mode", "threshold"})) return false;
        std::string name;
        if (!Name(j, "parameter", where, name)) return false;
        cond.parameter = c.FindParameter(name);
        if (cond.parameter < 0) return Fail(where, "unknown parameter '" + name + "'");
        const AnimatorParameterType type = c.parameters[cond.parameter].type;
        const std::string mode = j.value("mode", "");
        AnimatorParameterType wanted;
        if (mode == "greater" || mode == "less") {
            cond.mode =
                mode == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
            wanted = AnimatorParameterType::Float;
            // Unlike optional numbers such as "duration", a threshold left out is an error, so a
            // comparison with 0 has to be written out.
            if (!j.contains("threshold")) return Fail(where, "'" + mode + "' needs a threshold");
            if (!Number(j, "threshold", where, -1e30f, 1e30f, cond.threshold)) return false;
        } else if (mode == "true" || mode == "false") {
            cond.mode = mode == "true" ? AnimatorConditionMode::True : AnimatorConditionMode::False;
            wanted = AnimatorParameterType::Bool;
        } else if (mode == "trigger") {
            cond.mode = AnimatorConditionMode::Trigger;
            wanted = AnimatorParameterType::Trigger;
        } else {
            return Fail(where,
                        "'mode' must be \"greater\", \"less\", \"true\", \"false\" or \"trigger\"");
        }
        // For example, "less" on a bool fails here, and so does "true" on a trigger, although both
        // are held as flags at run time.
        if (type != wanted)
            return Fail(where, "mode '" + mode + "' does not fit parameter '" + name + "'");
        if (wanted != AnimatorParameterType::Float && j.contains("threshold"))
            return Fail(where, "only \"greater\" and \"less\" take a threshold");
        return true;
    }

    bool Events(const json& list, const std::string& owner, AnimatorState& state) {
        return ParseAnimationEvents(list, state.length, file_, owner, state.events, error_);
    }

    // A clip file under the assets folder, or a clip written out in the state itself.
    bool Clip(const json& s, const std::string& where, AnimatorState& state) {
        if (!s.contains("clip")) return true;
        // Two lengths could disagree, so the clip's is the only one accepted.
        if (s.contains("length"))
            return Fail(where, "a state with a clip takes its length from the clip");
        const json& c = s["clip"];
        std::string error;
        if (c.is_string()) {
            state.clip = AnimationClip::Load(c.get<std::string>(), error);
        } else if (c.is_object()) {
            state.clip = ParseAnimationClip(c, file_ + ": " + where + ": clip", error);
        } else {
            return Fail(where, "'clip' must be a clip file or a clip");
        }
        if (!state.clip) {
            // A message that is already there is kept, so the first error is the one reported.
            if (error_.empty()) error_ = error;
            return false;
        }
        // Copied into the state so that states with and without a clip are read the same way. The
        // clip is const and may be shared, so any change made for this state must go to these
        // copies.
        state.length = state.clip->length;
        state.loop = state.clip->loop;
        // The clip's own events play with the state.
        state.events = state.clip->events;
        return true;
    }

    bool Behaviours(const json& list, const std::string& owner, AnimatorState& state) {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& b = list[i];
            const std::string where = owner + ": " + Nth("behaviour", i);
            if (!b.is_object()) return Fail(where, "expected an object");
            StateBehaviourEntry entry;
            if (!Name(b, "type", where, entry.type)) return false;
            // The factory is looked up once and stored, so building the behaviour later needs no
            // search by name.
            entry.create = StateBehaviours::Find(entry.type);
            if (!entry.create)
                return Fail(where, "unknown state behaviour type '" + entry.type + "'");
            entry.fields = b;
            // "type" has done its work and is not a field of the behaviour; the keys that remain
            // are left for the factory to judge.
            entry.fields.erase("type");
            // Built once here so a bad field is reported with the file, not at play time.
            ReadContext ctx;
            ctx.file = file_;
            ctx.component = owner + ": " + entry.type;
            // Only the outcome counts: the built behaviour is not stored, and the entry keeps the
            // factory and the fields. A factory that gives no reason for failing gets the general
            // message.
            if (!entry.create(entry.fields, ctx)) {
                if (ctx.error.empty()) return Fail(where, "cannot be built");
                error_ = ctx.error;
                return false;
            }
            // References put off for later would need a scene to resolve them in, and a controller
            // is shared by animators on different objects.
            if (ctx.hasDeferred())
                return Fail(where, "a state behaviour cannot refer to scene objects");
            state.behaviours.push_back(std::move(entry));
        }
        return true;
    }
};

}  // namespace

std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::json& doc,
                                                            const std::string& file,
                                                            std::string& error) {
    // A string reused from an earlier failed call would otherwise still show its message after a
    // success.
    error.clear();
    return Parser(file, error).Run(doc);
}

}  // namespace engine
