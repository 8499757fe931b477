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
    std::function<void(Object* self, const MethodArg& arg)> call;
    void Call(Object* self, const MethodArg& arg) const { call(self, arg); }
};

}  // namespace engine
