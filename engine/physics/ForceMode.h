// How Rigidbody::AddForce reads its vector.
#pragma once

namespace engine {

enum class ForceMode {
    Force,           // newtons, spread over the next physics step; mass matters
    Acceleration,    // metres per second squared over the next step; mass ignored
    Impulse,         // newton-seconds, applied at once; mass matters
    VelocityChange,  // metres per second, applied at once; mass ignored
};

}  // namespace engine
