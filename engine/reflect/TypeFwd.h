// Forward declarations for component headers that declare a Reflect function.
#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
