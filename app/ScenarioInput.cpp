#include "app/Scenario.h"

#include "engine/ui/UI.h"

namespace app {

// Clicks and scripted input (hold, release, press, axis, look, scroll, mouse) belong to the
// UI and input layers.
bool RunInputStep(const nlohmann::json& step, bool& handled, std::string& failure) {
    return engine::UI::RunStep(step, handled, failure);
}

}  // namespace app
