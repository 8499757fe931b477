#include "app/Scenario.h"

namespace app {

bool RunInputStep(const nlohmann::json&, bool& handled, std::string&) {
    handled = false;
    return false;
}

}  // namespace app
