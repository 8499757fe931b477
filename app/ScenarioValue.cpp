/*
 * Compares a JSON value read from the game with the operands an expectation gives. CompareValue
 * checks the tolerance, then tests each operand present through Holds and stops at the first miss.
 * HasComparison walks the same operand list, so a name added there is seen by both.
 */
#include "app/ScenarioValue.h"

#include <cmath>

namespace app {

using json = nlohmann::json;

namespace {

constexpr const char* kOperands[] = {"equals", "near", "contains", "below", "above"};
// Stored floats come back through JSON as doubles; this much is rounding, not a difference.
constexpr double kRounding = 1e-6;
constexpr double kNearTolerance = 0.01;

// Lists are compared item by item with the same tolerance: [1, 2.005] is near [1, 2] at 0.01.
// Objects fall through to exact equality, including numbers inside them.
bool Equal(const json& actual, const json& expected, double tolerance) {
    if (actual.is_number() && expected.is_number())
        return std::fabs(actual.get<double>() - expected.get<double>()) <= tolerance + kRounding;
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!Equal(actual[i], expected[i], tolerance)) return false;
        return true;
    }
    return actual == expected;
}

bool Holds(const std::string& op, const json& actual, const json& operand, double tolerance) {
    // The two differ only in the tolerance they fall back on.
    if (op == "equals" || op == "near") return Equal(actual, operand, tolerance);
    if (op == "contains") {
        std::string text = actual.is_string() ? actual.get<std::string>() : actual.dump();
        return operand.is_string() && text.find(operand.get<std::string>()) != std::string::npos;
    }
    if (!actual.is_number() || !operand.is_number()) return false;
    double a = actual.get<double>(), b = operand.get<double>();
    // Whatever is not "below" counts as "above" here, so a new operand needs its own branch
    // earlier. Neither uses the tolerance.
    return op == "below" ? a < b : a > b;
}

}  // namespace

bool HasComparison(const json& spec) {
    for (const char* op : kOperands)
        if (spec.contains(op)) return true;
    return false;
}

// Returns true when `spec` has no operand at all; HasComparison tells that case apart. Giving
// "above": 1 and "below": 5 together checks a range.
bool CompareValue(const std::string& what, const json& actual, const json& spec,
                  std::string& failure) {
    const json* given = spec.contains("tolerance") ? &spec["tolerance"] : nullptr;
    if (given &&
        (!given->is_number() || !std::isfinite(given->get<double>()) || given->get<double>() < 0)) {
        failure = "\"tolerance\" needs a number of at least 0, got " + given->dump();
        return false;
    }
    for (const char* op : kOperands) {
        if (!spec.contains(op)) continue;
        double fallback = std::string(op) == "near" ? kNearTolerance : 0.0;
        double tolerance = given ? given->get<double>() : fallback;
        if (!Holds(op, actual, spec[op], tolerance)) {
            failure = what + " is " + actual.dump() + ", expected " + op + " " + spec[op].dump();
            return false;
        }
    }
    return true;
}

}  // namespace app
