// The behaviour types a controller file may name. A type registers once, in its .cpp:
//
//   void SetBool::Reflect(TypeBuilder<SetBool>& t) {
//       t.Base<StateMachineBehaviour>();
//       t.Field("TargetParameter", &SetBool::TargetParameter);
//   }
//   REGISTER_STATE_BEHAVIOUR(SetBool)
//
// and a controller lists it with field values: {"type": "SetBool", "TargetParameter": "x"}.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class ReadContext;

// Builds a behaviour and reads its fields; null with the context's error on a bad field.
using StateBehaviourFactory =
    std::unique_ptr<StateMachineBehaviour> (*)(const nlohmann::json& fields, ReadContext& ctx);

class StateBehaviours {
public:
    static void Register(const TypeInfo& type, StateBehaviourFactory create);
    // Null when no behaviour type of that name is registered.
    static StateBehaviourFactory Find(std::string_view typeName);
};

template <class T>
std::unique_ptr<StateMachineBehaviour> CreateStateBehaviour(const nlohmann::json& fields,
                                                            ReadContext& ctx) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    auto behaviour = std::make_unique<T>();
    if (!ReadRecord(TypeOf<T>(), behaviour.get(), fields, ctx)) return nullptr;
    return behaviour;
}

#define REGISTER_STATE_BEHAVIOUR(T)                                               \
    namespace {                                                                   \
    [[maybe_unused]] const bool registered_behaviour_##T =                        \
        (::engine::StateBehaviours::Register(::engine::TypeOf<T>(),               \
                                             &::engine::CreateStateBehaviour<T>), \
         true);                                                                   \
    }

}  // namespace engine
