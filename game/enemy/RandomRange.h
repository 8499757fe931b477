// Random numbers for the monster's timing and damage, from one generator.
#pragma once

namespace random_range {

// From `min` to `max`, both ends included; `min` when max <= min.
float Float(float min, float max);
// From `min` up to but not including `max`; `min` when max <= min.
int Int(int min, int max);

}  // namespace random_range
