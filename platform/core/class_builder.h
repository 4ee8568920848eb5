// Declaring a component class: its fields set from scene data and its
// operations callable by name, in one describe() function, and its data
// name, once, at the end of its source file.
//
//   void Splash::describe(sl::ClassBuilder<Splash>& c) {
//       SL_BIND(c, over);            // a field: data name "over"
//       SL_BIND(c, CallNewLevel);    // an operation
//       SL_BIND(c, _call);           // a routine: returns sl::Routine
//   }
//   SL_REGISTER(Splash);             // data name "Splash"
//
//   // A real rename keeps the explicit form:
//   c.method("PlaySingle", &SoundManagerCore::PlaySingleNamed);
//
// SL_BIND takes the data name from the member's own name, so the two
// cannot drift apart; the explicit c.field("name", &T::m) / c.method(...)
// form is for a data name that differs from the member on purpose.
// SL_REGISTER records the source file: a second class claiming a data
// name is an error naming both files (platform/core/class_info.h).
// SL_REGISTER_AS(Type, "Name") registers under a name other than the
// class's (a second data name for one body, say).
//
// These are macros because only the preprocessor can turn a member's
// name into its data name and name the registering file.
//
// An operation takes no parameter or one of: bool, int, float, text,
// GameObject*, Ref<GameObject>, a list of Values, or a Value.
#pragma once

#include <type_traits>

#include "platform/core/class_info.h"
#include "platform/core/routine.h"
#include "platform/scene/field_codec.h"

namespace sl {

template <class T>
class ClassBuilder {
public:
    using Class = T;
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A field or an operation, whichever the member is (SL_BIND).
    template <class P>
    ClassBuilder& bind(const char* name, P member) {
        if constexpr (std::is_member_function_pointer_v<P>)
            return method(name, member);
        else
            return field(name, member);
    }

    template <class C, class M>
    ClassBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<M>::typeName();
        f.type = typeid(M);
        f.address = [member](const Component& c) -> const void* {
            return &(static_cast<const C&>(c).*member);
        };
        f.decode = [member](Component& c, const YAML::Node& n, DecodeContext& ctx) {
            FieldCodec<M>::decode(n, ctx, static_cast<C&>(c).*member);
        };
        f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            FieldCodec<M>::copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member,
                                map);
        };
        if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string> ||
                      std::is_same_v<M, int> || std::is_same_v<M, float>) {
            f.read = [member](const Component& c) {
                return Value(static_cast<const C&>(c).*member);
            };
        } else if constexpr (std::is_enum_v<M>) {
            f.read = [member](const Component& c) {
                return Value(static_cast<int>(static_cast<const C&>(c).*member));
            };
        }
        replaceOrAdd(info_.fields, std::move(f));
        return *this;
    }

    template <class C, class R>
    ClassBuilder& method(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>, "operation of another class");
        MethodInfo m;
        m.name = name;
        m.isRoutine = std::is_same_v<R, Routine>;
        if constexpr (std::is_same_v<R, Routine>) {
            m.makeRoutine = [fn](Component& c, const Value&) { return (static_cast<C&>(c).*fn)(); };
        } else {
            m.call = [fn](Component& c, const Value&) { (static_cast<C&>(c).*fn)(); };
        }
        replaceOrAdd(info_.methods, std::move(m));
        return *this;
    }

    template <class C, class R, class A>
    ClassBuilder& method(const char* name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>, "operation of another class");
        using P = std::decay_t<A>;
        MethodInfo m;
        m.name = name;
        m.isRoutine = std::is_same_v<R, Routine>;
        m.hasParam = true;
        m.param = ValueAs<P>::kind;
        std::string opName = name;
        auto convert = [opName](const Value& v) {
            std::optional<P> p = ValueAs<P>::get(v);
            if (!p) {
                throw ScriptError(opName + " expects " + kindName(ValueAs<P>::kind) + ", got " +
                                  v.describe());
            }
            return std::move(*p);
        };
        if constexpr (std::is_same_v<R, Routine>) {
            m.makeRoutine = [fn, convert](Component& c, const Value& v) {
                return (static_cast<C&>(c).*fn)(convert(v));
            };
        } else {
            m.call = [fn, convert](Component& c, const Value& v) {
                (static_cast<C&>(c).*fn)(convert(v));
            };
        }
        replaceOrAdd(info_.methods, std::move(m));
        return *this;
    }

    // Takes over everything a base class declares.
    template <class Base>
    ClassBuilder& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        ClassBuilder<Base> base(info_);
        Base::describe(base);
        return *this;
    }

private:
    template <class E>
    static void replaceOrAdd(std::vector<E>& list, E entry) {
        for (E& e : list) {
            if (e.name == entry.name) {
                e = std::move(entry);
                return;
            }
        }
        list.push_back(std::move(entry));
    }

    ClassInfo& info_;
};

// A registered field of a component read by its data name: nullptr when
// the component's class has no field of that name and type M.
template <class M>
const M* fieldValue(const Component& component, std::string_view name) {
    const FieldInfo* f = component.classInfo().findField(name);
    if (!f || f->type != std::type_index(typeid(M)) || !f->address)
        return nullptr;
    return static_cast<const M*>(f->address(component));
}

// Names a class for scene data and applies its describe(), in the given
// registry. Use SL_REGISTER, from the class's source file.
template <class T>
bool registerClassIn(ClassRegistry& registry, std::string name, const char* file = "") {
    ClassInfo& info = registry.entry(typeid(T));
    registry.setName(info, std::move(name), ClassRegistry::sourceRelative(file));
    if (!info.described) {
        info.described = true;
        describeType<T>(info);
        if constexpr (requires(ClassBuilder<T> & b) { T::describe(b); }) {
            ClassBuilder<T> builder(info);
            T::describe(builder);
        }
    }
    return true;
}

template <class T>
bool registerClass(std::string name, const char* file = "") {
    return registerClassIn<T>(ClassRegistry::instance(), std::move(name), file);
}

}  // namespace sl

#define SL_BIND(c, member) \
    (c).bind(#member, &std::remove_reference_t<decltype(c)>::Class::member)

#define SL_REGISTER_CONCAT_(a, b) a##b
#define SL_REGISTER_NAME_(line) SL_REGISTER_CONCAT_(slRegistered_, line)
#define SL_REGISTER_AS(Type, name) \
    [[maybe_unused]] static const bool SL_REGISTER_NAME_(__LINE__) = \
        ::sl::registerClass<Type>(name, __FILE__)
#define SL_REGISTER(Type) SL_REGISTER_AS(Type, #Type)
