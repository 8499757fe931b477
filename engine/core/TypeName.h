// Readable C++ type names for log lines.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);
// The name without namespaces ("testing::Probe" -> "Probe").
std::string ShortTypeName(const std::string& name);

template <class T>
const char* TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name.c_str();
}

}  // namespace engine
