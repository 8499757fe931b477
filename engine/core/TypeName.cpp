/*
 * Makes compiler type names readable for log lines and raises the exception for references that
 * are unset or whose target is gone.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the holder must release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> out(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // Only a leading "engine::" goes: "engine::Transform" becomes "Transform".
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

std::string ShortTypeName(const std::string& name) {
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ThrowMissingReference(const char* typeName, const char* field, bool wasSet) {
    std::string text = wasSet ? "missing reference: the " : "unassigned reference: the ";
    text += typeName;
    // A null or empty field leaves this clause out.
    if (field && *field) {
        text += " in field '";
        text += field;
        text += "'";
    }
    text += wasSet ? " has been destroyed" : " is not set";
    throw MissingReference(text);
}

}  // namespace engine
