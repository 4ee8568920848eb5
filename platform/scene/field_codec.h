// How each kind of scene-set field is read from YAML and copied when an
// object is instantiated. A field type without a codec does not compile, so
// every declared field can be set from data.
//
//   bool, int, float, text        true / 3 / 0.5 / "click_s"
//   Vec2, Vec3, Vec4, Quat        [x, y] / [x, y, z] / [x, y, z, w] / Euler [x, y, z]
//   Color                         [r, g, b] or [r, g, b, a] (0..1), or "#rrggbb[aa]"
//   Ref<GameObject>               path of names from the file's roots: "Canvas/Panel/bar"
//   Ref<SomeComponent>            path of the object that carries it
//   std::shared_ptr<SomeAsset>    resource path: "sounds/click"
//   List<T>, std::vector<T>       a sequence of any of the above
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/class_info.h"
#include "platform/core/game_object.h"
#include "platform/core/list.h"
#include "platform/core/math.h"
#include "platform/scene/decode_context.h"

namespace sl {

// Turns YAML nodes into typed field values and copies those values between objects, with the code
// chosen at compile time by the field's type. The primary template is only declared, so a type
// without a specialization cannot compile once its codec is used. A codec gives a type name for
// messages, a decode that reports bad input to the DecodeContext, and a copy that takes a
// CloneMap. Plain values ignore the map, references look their target up in it, and sequences hand
// each element to the element's own codec. References are set through a callback, so a decoded
// field must keep its address until that has run.
template <class T, class Enable = void>
struct FieldCodec;

std::string describeNode(const YAML::Node& node);
// Callers treat false as a failure already reported through ctx and add no message of their own.
bool decodeFloat(const YAML::Node& node, DecodeContext& ctx, float& out, const char* what);
bool decodeFloats(const YAML::Node& node, DecodeContext& ctx, float* out, int minCount,
                  int maxCount, const char* what);
bool decodeColor(const YAML::Node& node, DecodeContext& ctx, Color& out);

// For values that refer to no object of the cloned tree: assignment is enough and the map is
// ignored. Asset pointers are in this group too, so a clone shares its assets with the source.
template <class T>
struct PlainCopy {
    static void copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static std::string typeName() { return "bool"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, bool& out) {
        // Decoded into a local first, so that out keeps its default when the text is not a
        // boolean.
        bool v;
        if (n.IsScalar() && YAML::convert<bool>::decode(n, v)) {
            out = v;
        } else {
            ctx.error(n.Mark(), "expected true or false, got " + describeNode(n));
        }
    }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static std::string typeName() { return "int"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, int& out) {
        int v;
        // The conversion has to use up the whole text, so 3.5 is refused and not cut to 3.
        if (n.IsScalar() && YAML::convert<int>::decode(n, v)) {
            out = v;
        } else {
            ctx.error(n.Mark(), "expected a whole number, got " + describeNode(n));
        }
    }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
    static std::string typeName() { return "float"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, float& out) {
        decodeFloat(n, ctx, out, "a number");
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static std::string typeName() { return "text"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, std::string& out) {
        // Any scalar is taken as written, so an unquoted 12 or true is valid text.
        if (n.IsScalar()) {
            out = n.Scalar();
        } else if (n.IsNull()) {
            // yaml-cpp gives an empty value or ~ the type Null, not Scalar, so it arrives here and
            // means empty text.
            out.clear();
        } else {
            ctx.error(n.Mark(), "expected text, got " + describeNode(n));
        }
    }
};

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    static std::string typeName() { return "vector [x, y]"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Vec2& out) {
        // The numbers go through a local array and out is assigned only after all of them are
        // read; a failed field stays as it was. The other vector codecs do the same.
        float f[2] = {out.x, out.y};
        if (decodeFloats(n, ctx, f, 2, 2, "[x, y]"))
            out = {f[0], f[1]};
    }
};

template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static std::string typeName() { return "vector [x, y, z]"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Vec3& out) {
        float f[3] = {out.x, out.y, out.z};
        if (decodeFloats(n, ctx, f, 3, 3, "[x, y, z]"))
            out = {f[0], f[1], f[2]};
    }
};

template <>
struct FieldCodec<Vec4> : PlainCopy<Vec4> {
    static std::string typeName() { return "vector [x, y, z, w]"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Vec4& out) {
        float f[4] = {out.x, out.y, out.z, out.w};
        if (decodeFloats(n, ctx, f, 4, 4, "[x, y, z, w]"))
            out = {f[0], f[1], f[2], f[3]};
    }
};

template <>
struct FieldCodec<Quat> : PlainCopy<Quat> {
    static std::string typeName() { return "rotation (Euler degrees [x, y, z])"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Quat& out) {
        // Starts from zeros, not from out, because out holds a quaternion and the data holds
        // angles. All three angles have to be given.
        float f[3] = {0, 0, 0};
        if (decodeFloats(n, ctx, f, 3, 3, "Euler degrees [x, y, z]")) {
            out = Quat::euler({f[0], f[1], f[2]});
        }
    }
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static std::string typeName() { return "colour"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Color& out) {
        decodeColor(n, ctx, out);
    }
};

// Gives the copy of an object of the cloned tree. A target outside that tree is not in the map and
// is returned unchanged, so the clone goes on pointing at the same outside object.
static inline Object* remapped(const Object* from, const CloneMap& map) {
    auto it = map.find(from);
    return it == map.end() ? const_cast<Object*>(from) : it->second;
}

template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string typeName() { return "object path"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Ref<GameObject>& out) {
        if (n.IsNull()) {
            out.reset();
            return;
        }
        if (!n.IsScalar()) {
            ctx.error(n.Mark(), "expected an object path, got " + describeNode(n));
            return;
        }
        // The context may run the callback later, once the named object exists, so the lambda
        // keeps out by reference and the field must not move before then.
        ctx.resolveObject(n, n.Scalar(), [&out](GameObject* o) { out.reset(o); });
    }
    static void copy(const Ref<GameObject>& from, Ref<GameObject>& to, const CloneMap& map) {
        GameObject* o = from.get();
        to.reset(o ? static_cast<GameObject*>(remapped(o, map)) : nullptr);
    }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string typeName() { return "path of an object with " + classInfoOf<C>().name; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, Ref<C>& out) {
        if (n.IsNull()) {
            out.reset();
            return;
        }
        if (!n.IsScalar()) {
            ctx.error(n.Mark(), "expected an object path, got " + describeNode(n));
            return;
        }
        YAML::Mark mark = n.Mark();
        std::string path = n.Scalar();
        // mark and path are copied because this call's locals are gone when a deferred callback
        // runs. out and ctx are held by reference and have to outlive it.
        ctx.resolveObject(n, path, [&out, &ctx, mark, path](GameObject* o) {
            C* c = o->getComponent<C>();
            if (!c) {
                ctx.error(mark, "object \"" + path + "\" has no " + classInfoOf<C>().name);
                return;
            }
            out.reset(c);
        });
    }
    static void copy(const Ref<C>& from, Ref<C>& to, const CloneMap& map) {
        C* c = from.get();
        // The map deals in Object pointers, so the cast goes down through Component to C. It is
        // unchecked and relies on the map pairing a component with a copy of the same class.
        to.reset(c ? static_cast<C*>(static_cast<Component*>(remapped(c, map))) : nullptr);
    }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>>
    : PlainCopy<std::shared_ptr<A>> {
    static std::string typeName() { return std::string(A::kAssetKind) + " path"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, std::shared_ptr<A>& out) {
        if (n.IsNull()) {
            out.reset();
            return;
        }
        if (!n.IsScalar()) {
            ctx.error(n.Mark(), "expected a " + typeName() + ", got " + describeNode(n));
            return;
        }
        std::shared_ptr<Asset> a = ctx.loadAsset(A::kAssetKind, n.Scalar(), n.Mark());
        // A null result leaves out at its earlier value.
        if (a)
            out = std::dynamic_pointer_cast<A>(a);
    }
};

template <class T>
struct SequenceCodec {
    static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
    template <class V>
    static void decode(const YAML::Node& n, DecodeContext& ctx, V& out) {
        if (n.IsNull()) {
            out.clear();
            return;
        }
        if (!n.IsSequence()) {
            ctx.error(n.Mark(), "expected a list, got " + describeNode(n));
            return;
        }
        // Sized once before decoding: deferred reference fixups keep pointers
        // to the elements.
        out.clear();
        out.resize(n.size());
        // A bad element is reported and the rest are still read, so one load shows the errors of
        // the whole list.
        for (size_t i = 0; i < n.size(); ++i)
            FieldCodec<T>::decode(n[i], ctx, out[i]);
    }
    template <class V>
    static void copy(const V& from, V& to, const CloneMap& map) {
        // from and to must be different containers, since clearing to would otherwise empty the
        // source.
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            FieldCodec<T>::copy(from[i], to[i], map);
    }
};

template <class T>
struct FieldCodec<List<T>> : SequenceCodec<T> {};
// T cannot be bool here: an element of std::vector<bool> is a proxy, which does not bind to the
// bool& that decode takes.
template <class T>
struct FieldCodec<std::vector<T>> : SequenceCodec<T> {};

}  // namespace sl
