// Bindable methods: what timed calls and designer-bound event calls dispatch to.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct TypeInfo;

enum class ArgKind { None, Bool, Int, Float, String, Object, Vec2 };
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, ObjectHandle, Vec2>;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // For ArgKind::Object: the component type expected, or null for a game object.
    const TypeInfo* (*argType)() = nullptr;
    // Whether an object is of the method's own type, and whether an object fits its argument.
    // A handle read from a file can name any object, so both are asked before every call.
    bool (*accepts)(const Object* self) = nullptr;
    bool (*acceptsArg)(const Object* arg) = nullptr;
    std::function<void(Object* self, const MethodArg& arg)> call;

    // Calls the method; false (and no call) when `self` or an object argument is of another type.
    bool Call(Object* self, const MethodArg& arg) const {
        if (!self || !accepts || !accepts(self)) return false;
        if (const ObjectHandle* h = std::get_if<ObjectHandle>(&arg)) {
            const Object* o = Object::Lookup(*h);
            if (o && acceptsArg && !acceptsArg(o)) return false;
        }
        call(self, arg);
        return true;
    }
};

}  // namespace engine
