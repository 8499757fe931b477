// The one value comparison of scenario expectations. An expectation names what it reads
// and gives one or more of these operands; every one given must hold:
//   "equals": v    the same JSON value; numbers (also inside lists) within "tolerance"
//                  (default 0)
//   "near": v      the same as equals with a default tolerance of 0.01
//   "contains": s  the text (or, for other values, their JSON text) contains s
//   "below": x     a number strictly below x
//   "above": x     a number strictly above x
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// True when `spec` names at least one of the operands above.
bool HasComparison(const nlohmann::json& spec);
// Checks `actual` against every operand in `spec`. On a miss, `failure` reads
// "<what> is <actual>, expected <operand> <value>".
bool CompareValue(const std::string& what, const nlohmann::json& actual, const nlohmann::json& spec,
                  std::string& failure);

}  // namespace app
