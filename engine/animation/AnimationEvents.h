// Sends an animation event to the animated object: every live component whose registered
// type has a method of that name taking nothing, or one int, float or string (handed the
// event's value of that kind), is called. What a method throws is logged.
#pragma once

namespace engine {

class GameObject;
struct AnimationEvent;

// How many methods were called.
int SendAnimationEvent(GameObject& object, const AnimationEvent& event);

}  // namespace engine
