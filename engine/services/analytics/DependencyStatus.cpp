/*
 * One table pairs each status with its name and serves both directions, so the names written and
 * the names parsed cannot drift apart.
 */
#include "engine/services/analytics/DependencyStatus.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 5> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    // Reached only by a value outside the table, such as an enumerator added without a row.
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    // The comparison is case-sensitive: "available" gives no status.
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace engine
