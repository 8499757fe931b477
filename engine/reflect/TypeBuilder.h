// TypeBuilder<T>: what a type's Reflect function uses to list its fields and methods.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

namespace reflect_detail {

// For a component, p must have been made from a Component*, not from a T*: the cast goes back
// through Component, whose address can differ from T's when T has several bases. For a plain
// record p is the T* itself.
template <class T>
T* Self(void* p) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(static_cast<Component*>(p));
    else
        return static_cast<T*>(p);
}

template <class T>
const T* Self(const void* p) {
    return Self<T>(const_cast<void*>(p));
}

// MethodInfo::Call has checked the type with IsObject<T> before any of these run.
template <class T>
T* FromObject(Object* o) {
    return dynamic_cast<T*>(o);
}

template <class T>
bool IsObject(const Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}

// Left undefined for other types, so binding a method with an unsupported parameter fails to
// compile. Each Get takes the alternative that its kind names; std::get throws if the argument
// holds another.
template <class A>
struct ArgOf;
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const MethodArg& a) { return std::get<bool>(a); }
};
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const MethodArg& a) { return std::get<int>(a); }
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const MethodArg& a) { return std::get<float>(a); }
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string Get(const MethodArg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgOf<Vec2> {
    static constexpr ArgKind kind = ArgKind::Vec2;
    static Vec2 Get(const MethodArg& a) { return std::get<Vec2>(a); }
};
template <class U>
struct ArgOf<U*> {
    static constexpr ArgKind kind = ArgKind::Object;
    // The object is looked up at the time of the call. The method gets null if the lookup gives
    // null or the object is not a U.
    static U* Get(const MethodArg& a) {
        return dynamic_cast<U*>(Object::Lookup(std::get<ObjectHandle>(a)));
    }
};

}  // namespace reflect_detail

// Stored as a function and called later, so naming a type in a Reflect function does not build it
// there. That lets a method take a pointer to its own class, whose TypeInfo is still being built.
template <class T>
const TypeInfo* TypeOfPtr() {
    return &TypeOf<T>();
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &TypeOfPtr<B>;
        return *this;
    }

    // Holds an index rather than a pointer to the field, because a later Field call can make the
    // list reallocate.
    class FieldHandle {
    public:
        explicit FieldHandle(TypeInfo& info, size_t index) : info_(info), index_(index) {}
        FieldHandle& Range(float min, float max) {
            FieldInfo& f = info_.fields[index_];
            f.hasRange = true;
            f.min = min;
            f.max = max;
            return *this;
        }

    private:
        TypeInfo& info_;
        size_t index_;
    };

    // A field the type takes over from a plain base struct.
    template <class F, class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) FieldHandle
        Field(const char* name, F B::*member) {
        // &T::member has type F B::* when the member is inherited, which brings the call here. The
        // converted pointer matches the overload below; leaving B == T out of this one keeps the
        // call from coming back.
        return Field(name, static_cast<F T::*>(member));
    }
    template <class F>
    FieldHandle Field(const char* name, F T::*member) {
        static_assert(HasCodec<F>, "no Codec for this field type");
        FieldInfo f;
        f.name = name;
        // The label lambda keeps this pointer, so `name` must outlive the TypeInfo, as a string
        // literal does.
        const char* label = name;
        f.read = [member](void* self, const json& value, ReadContext& ctx) {
            F& field = reflect_detail::Self<T>(self)->*member;
            if (ctx.lenient) {
                // The value is read into a copy under a separate context, so one that does not fit
                // leaves the field as it was and puts no error in ctx. The result is true either
                // way, and the caller goes on.
                F copy = field;
                ReadContext probe;
                probe.lenient = true;
                if (Codec<F>::Read(value, copy, probe)) field = std::move(copy);
                return true;
            }
            return Codec<F>::Read(value, field, ctx);
        };
        f.write = [member](const void* self, WriteContext& ctx) {
            return Codec<F>::Write(reflect_detail::Self<T>(self)->*member, ctx);
        };
        f.address = [member](void* self) -> void* {
            return &(reflect_detail::Self<T>(self)->*member);
        };
        f.label = [member, label](void* self) {
            LabelField(reflect_detail::Self<T>(self)->*member, label);
        };
        info_.fields.push_back(std::move(f));
        return FieldHandle(info_, info_.fields.size() - 1);
    }

    TypeBuilder& Method(const char* name, void (T::*fn)()) {
        MethodInfo m = NewMethod(name);
        m.call = [fn](Object* self, const MethodArg&) {
            (reflect_detail::FromObject<T>(self)->*fn)();
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    template <class A>
    TypeBuilder& Method(const char* name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        MethodInfo m = NewMethod(name);
        m.arg = reflect_detail::ArgOf<Arg>::kind;
        // A pointer parameter also needs a check of the object passed in. argType is set for
        // component types only, while acceptsArg is set for every pointer.
        if constexpr (std::is_pointer_v<Arg>) {
            using U = std::remove_pointer_t<Arg>;
            if constexpr (std::is_base_of_v<Component, U>) m.argType = &TypeOfPtr<U>;
            m.acceptsArg = &reflect_detail::IsObject<U>;
        }
        m.call = [fn](Object* self, const MethodArg& arg) {
            (reflect_detail::FromObject<T>(self)->*fn)(reflect_detail::ArgOf<Arg>::Get(arg));
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Binds a method through a lambda (for overloads or const methods).
    TypeBuilder& Call(const char* name, std::function<void(T&)> fn) {
        MethodInfo m = NewMethod(name);
        m.call = [fn](Object* self, const MethodArg&) { fn(*reflect_detail::FromObject<T>(self)); };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    static MethodInfo NewMethod(const char* name) {
        MethodInfo m;
        m.name = name;
        // The calls dereference what FromObject gives, which is null for an object of another
        // type, so each binding starts here to carry this check.
        m.accepts = &reflect_detail::IsObject<T>;
        return m;
    }

    TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeOf() {
    static TypeInfo* info = [] {
        // Built once, on the first call, and never deleted, so pointers to it stay valid until the
        // program ends.
        auto* i = new TypeInfo();
        i->name = ShortTypeName(TypeName<T>());
        i->type = typeid(T);
        i->isComponent = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            i->create = [] {
                auto c = std::unique_ptr<Component>(new T());
                c->SetPhaseMask(PhaseMaskOf<T>());
                return c;
            };
        TypeRegistry::Add(i);
        if constexpr (Reflected<T>) {
            TypeBuilder<T> builder(*i);
            // Reflect must not call TypeOf for T itself: the static above is still being
            // initialised, and entering it again is undefined.
            T::Reflect(builder);
        }
        return i;
    }();
    return *info;
}

// Plain reflected records (not components) read and write as JSON objects.
bool ReadRecord(const TypeInfo& type, void* self, const json& j, ReadContext& c);
json WriteRecord(const TypeInfo& type, const void* self, WriteContext& w);

// Lets a record be a field of a component or of another record. &v is passed as a plain T*, which
// is what Self<T> expects for a non-component.
template <class T>
struct Codec<
    T, std::enable_if_t<Reflected<T> && !std::is_base_of_v<Component, T> && !std::is_enum_v<T>>> {
    static bool Read(const json& j, T& v, ReadContext& c) {
        return ReadRecord(TypeOf<T>(), &v, j, c);
    }
    static json Write(const T& v, WriteContext& w) { return WriteRecord(TypeOf<T>(), &v, w); }
};

// The record's own label is not used; its fields get theirs, and a nested record leads back here.
template <class T>
requires(Reflected<T> && !std::is_base_of_v<Component, T>) void LabelField(T& v, const char*) {
    for (const FieldInfo* f : TypeOf<T>().AllFields()) f->label(&v);
}

}  // namespace engine
