// Base of everything a Ref can name (game objects and components). Each object owns a
// slot in a global table; destroying it bumps the slot's generation, so every Ref to it
// stops being alive at once while its memory lives on to the end of the frame.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct ObjectHandle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    // False from the moment the object is destroyed.
    bool alive() const { return !destroyed_; }
    // "Player/Camera (Transform)" style text for log lines.
    virtual std::string DebugName() const = 0;

    // Resolves a handle to its object, or null when the object is gone.
    static Object* Lookup(ObjectHandle handle);

protected:
    // Releases the slot so that every handle to this object fails from now on.
    void MarkDestroyed();

private:
    ObjectHandle handle_;
    bool destroyed_ = false;
};

}  // namespace engine
