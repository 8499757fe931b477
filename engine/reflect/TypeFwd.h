// Forward declarations for component headers that declare a Reflect function, and for the
// builder that calls it.
#pragma once

namespace engine {

struct TypeInfo;

template <class T>
class TypeBuilder;

template <class T>
concept Reflected = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};

// The TypeInfo of T, built on first use (so base types need no registration order).
template <class T>
const TypeInfo& TypeOf();

}  // namespace engine
