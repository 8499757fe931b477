// What an animator tells about the state it is in.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Whole runs plus the fraction of the current one; a state that does not loop goes
    // on counting past 1 after its end.
    float normalizedTime = 0.f;
    float length = 0.f;  // seconds of one run at speed 1
    float speed = 1.f;
    bool loop = false;

    bool IsName(std::string_view state) const { return name == state; }
};

}  // namespace engine
