// The outcome of the analytics dependency check, each with the name that error lines show.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// "Available", "UnavailableMissing"...
std::string_view DependencyStatusName(DependencyStatus status);
// The status of that exact name, or none.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace engine
