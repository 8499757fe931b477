// Ref<T>: a weak, generation-checked handle to a game object or component.
// `alive()` is the presence test; dereferencing an empty or dead Ref throws
// MissingReference, which the engine catches around every engine-called step, logs
// and moves on from.
#pragma once

#include <concepts>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void ThrowMissingReference(const char* typeName, const char* field, bool wasSet);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? object->handle() : ObjectHandle{}) {}
    Ref(T& object) : handle_(object.handle()) {}
    template <class U>
    requires std::derived_from<U, T> &&(!std::same_as<U, T>)Ref(const Ref<U>& other)
        : handle_(other.handle()), field_(other.field()) {}

    // The object, or null when empty or no longer alive.
    T* get() const { return static_cast<T*>(Object::Lookup(handle_)); }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    bool empty() const { return handle_.index == 0; }

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    void reset() { handle_ = {}; }
    ObjectHandle handle() const { return handle_; }
    // The designer field this Ref fills, named in the missing-reference line.
    const char* field() const { return field_; }
    void SetField(const char* field) { field_ = field; }

    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return get() == other; }

    // A handle from outside names any object: it is kept only when it names a T (or
    // nothing alive any more), so get() never hands out an object of another type.
    static Ref FromHandle(ObjectHandle h) {
        Ref r;
        Object* o = Object::Lookup(h);
        if (!o || dynamic_cast<T*>(o)) r.handle_ = h;
        return r;
    }

private:
    T& Deref() const {
        T* p = get();
        if (!p) ThrowMissingReference(TypeName<T>(), field_, !empty());
        return *p;
    }

    ObjectHandle handle_;
    const char* field_ = nullptr;
};

}  // namespace engine
