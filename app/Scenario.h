// Scenario files: scripted playthroughs with expectations, run headless.
//
//   {"scene": "GamePlay", "dt": 0.0166667, "prefs": {"Level": 2},
//    "steps": [
//      {"hold": 119}, {"wait": 2.0}, {"release": 119}, {"press": 32},
//      {"axis": "Horizontal", "value": 1}, {"look": [5, 0]}, {"scroll": 0.1}, {"mouse": 1},
//      {"click": "Canvas/PausePanel/ResumeBtn"},
//      {"set": {"object": "Player", "component": "PlayerStats", "field": "Health", "value": 5}},
//      {"call": {"object": "Player", "component": "PlayerStats", "method": "ResetHealth"}},
//      {"expect": {"log": "Take the Item"}},
//      {"expect": {"scene": "MainMenu"}},
//      {"expect": {"pref": "Level", "equals": 1}},
//      {"expect": {"timeScale": 0}},
//      {"expect": {"active": "Canvas/WinPanel", "equals": true}},
//      {"expect": {"object": "Player", "component": "PlayerStats", "field": "Health",
//                  "equals": 66, "tolerance": 0.5}},
//      {"until": {...an expect...}, "within": 5.0}
//    ]}
//
// Steps run in order; "wait" runs frames. A failed expectation is printed and the run
// ends with a failure.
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

class Scenario {
public:
    // Reads the file; false and `error` when it cannot be read.
    bool Load(const std::string& file, std::string& error);
    const nlohmann::json& doc() const { return doc_; }
    std::string scene() const;
    float dt() const;

    // Runs every step; `frame` advances the game by one frame.
    ScenarioResult Run(const std::function<void()>& frame);

private:
    bool RunStep(const nlohmann::json& step, const std::function<void()>& frame,
                 std::string& failure);
    bool Check(const nlohmann::json& expect, std::string& failure);

    nlohmann::json doc_;
    std::string file_;
};

// Input steps are provided by the input layer when it is linked in.
bool RunInputStep(const nlohmann::json& step, bool& handled, std::string& failure);

}  // namespace app
