// Declaring a component class: its fields set from scene data and its
// operations callable by name, in one describe() function.
//
//   void Splash::describe(sl::ClassBuilder<Splash>& c) {
//       c.field("over", &Splash::over);
//       c.method("CallNewLevel", &Splash::CallNewLevel);
//       c.method("_call", &Splash::_call);   // a routine: returns sl::Routine
//   }
//   static const bool registered = sl::registerClass<Splash>("Splash");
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
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class C, class M>
    ClassBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<M>::typeName();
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

// Names a class for scene data and applies its describe(). Call once, from a
// static initialiser in the class's source file.
template <class T>
bool registerClass(std::string name) {
    ClassRegistry& registry = ClassRegistry::instance();
    ClassInfo& info = registry.entry(typeid(T));
    registry.setName(info, std::move(name));
    if (!info.described) {
        info.described = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return std::make_shared<T>(); };
        }
        info.isScript = T::kIsScript;
        info.handlesMouse = declaresMouseHandler<T>();
        if constexpr (requires(ClassBuilder<T> & b) { T::describe(b); }) {
            ClassBuilder<T> builder(info);
            T::describe(builder);
        }
    }
    return true;
}

}  // namespace sl
