// Scenario files: scripted playthroughs with expectations, run by the game program
// (headless, or offscreen when screenshots are wanted).
//
//   {"scene": "GamePlay", "dt": 0.0166667, "prefs": {"Level": 2, "Name": "x", "Old": null},
//    "steps": [ ...steps, run in order... ]}
//
// "scene" is a scene name or a file (relative to the source tree); "dt" the seconds per
// frame, above 0 and at most 1 (default 1/60); "prefs" are stored before the scene loads
// (null deletes the key). A file, a folder, JSON nested deeper than 256 levels, an
// unknown step or a number out of its range below is refused before anything runs.
//
// Each step is an object with exactly one of these keys (its kind):
//   {"wait": s}                 runs frames for s seconds (above 0, at most 3600)
//   {"frames": n}               runs n frames (a whole number from 1 to 1000000)
//   {"sleep": s}                lets s seconds of wall-clock time pass without a frame,
//                               for HTTP transfers to finish (above 0, at most 10)
//   {"expect": E}               checks the expectation E now
//   {"until": E, "within": s}   runs frames until E holds, failing after s seconds
//                               (default 5, above 0, at most 3600)
//   {"set": {"object": O, "component": C, "field": F, "value": v}}  writes a field
//   {"call": {"object": O, "component": C, "method": M, "arg": a}}  calls a method, with
//                               a constant argument (true/false, a number, a text) or none
//   {"clearSounds": true}       forgets the sounds played so far (see "sounds" below)
//   {"place": {"object": O, "position": [x, y, z], "rotation": [x, y, z]}}  moves an
//                               object (world position; rotation in degrees, optional)
//   {"timeScale": t}            sets the time scale (0 to 100)
//   {"log": text}               writes "scenario: text" to the log
//   {"screenshot": file}        draws one frame and writes it as a PNG (folders are made);
//                               in a run that draws nothing (headless) it is logged and
//                               skipped, so one scenario serves both
// Input steps, as a player would give them (each takes effect in the next frame):
//   {"hold": K}, {"release": K}, {"press": K}   a key by name ("W", "LeftShift", "Space",
//                               any case) or by code (119, 304, 32); press lasts one frame
//   {"mouse": B}, {"holdMouse": B}, {"releaseMouse": B}   a button: "left", "right",
//                               "middle" or 0 to 6; mouse presses it for one frame
//   {"axis": name, "value": v}  holds an analog axis value ("Horizontal") until changed
//   {"look": [dx, dy]}          a look delta in axis units for one frame
//   {"scroll": v}               the scroll wheel for one frame
//   {"tap": [x, y]}             a pointer down and up at a screen point (pixels from the
//                               bottom-left)
//   {"click": path}             clicks the Button on that object
//
// Objects (O) are named by path ("Canvas/HUD/GrabBtn") or by a component type they carry
// ("@GrabController": the one live object with it; none or several is a failure that
// names them); with "@C" the "component" may be left out (ScenarioTarget.h).
//
// Each expectation E is an object with exactly one of these keys, plus the comparison
// operands of ScenarioValue.h ("equals", "near", "contains", "below", "above",
// "tolerance") where it says so:
//   {"log": text, "present": b}   some log line of the run contains text (b default true)
//   {"scene": name}               the loaded scene's name (or compare it)
//   {"pref": key, ...}            a stored preference, read as the operand's type (an
//                                 integer, a number, a text); without operands it
//                                 equals 0; {"pref": key, "stored": b} tests presence
//   {"timeScale": t}              the time scale equals t (or compare it)
//   {"active": O, "equals": b}    the object is active in the hierarchy (b default true;
//                                 a missing object is inactive)
//   {"exists": O, "equals": b}    the object is alive (b default true)
//   {"position": O, ...}          its world position [x, y, z]: compare it ("near" may
//                                 name another object), and per axis "xAbove", "xBelow",
//                                 "yAbove"... with a number
//   {"scale": O, ...}             its local scale, the same way
//   {"field": F, "object": O, "component": C, ...}   a field's value as the scene file
//                                 writes it, compared; a reference to a live component
//                                 reads "<object path>:<type>" ("Monster:ChaseState")
//   {"enabled": O, "component": C, ...}   whether the component is enabled (default true)
//   {"animator": O, "state": name}        the animator plays that state
//   {"animator": O, "bool": name, ...}    one of its bools (default true); both may be given
//   {"sounds": S, "clip": c, ...} how many sounds the source at path S ("" for any) started
//                                 since the run began or the last "clearSounds", counting
//                                 clips whose name contains c (default any); without
//                                 operands it equals 0
//   {"onScreen": O, "equals": b}  every UI element with a graphic in O's subtree, shown
//                                 or hidden, lies within the screen (b default true)
//
// A failed step or expectation is printed with its number; a failed step that is not an
// expectation ends the run, since the rest would mean nothing.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

struct ScenarioResult {
    bool ok = true;
    int failures = 0;
    int expectations = 0;
};

// What the program gives a running scenario.
struct ScenarioHost {
    float dt = 1.f / 60.f;
    // Advances the game by one frame.
    std::function<void()> frame;
    // Draws one frame and writes it to the file; empty when the run draws nothing.
    std::function<bool(const std::string& file)> screenshot;
};

class Scenario {
public:
    // Deepest nesting of JSON values a scenario file may have.
    static constexpr int kMaxDepth = 256;

    // Reads and checks the file; false and `error` (naming the file and the step) when it
    // cannot be used. Stores its "prefs".
    bool Load(const std::string& file, std::string& error);
    const nlohmann::json& doc() const { return doc_; }
    std::string scene() const;
    float dt() const;

    ScenarioResult Run(const ScenarioHost& host);

private:
    nlohmann::json doc_;
    std::string file_;
};

}  // namespace app
