// Play-script commands that read the game's state and seed it: fields that
// a class's describe() declares and named class-wide values (read and set),
// and the scene itself (parents, positions, children, blend shapes,
// colliders, controls, texts, materials, the log).
//
// Values are written as in scene data and compared by kind: whole numbers
// and true/false exactly, text exactly, numbers within a tolerance (0.001
// unless the line gives one). `set field` decodes its value with the same
// codec as scene files, so any field a scene can set, a script can too.
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <cstdio>

#include "platform/core/class_info.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/harness/play.h"
#include "platform/harness/play_script_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/decode_context.h"
#include "platform/scene/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/visual/material.h"
#include "platform/visual/renderers.h"
#include "platform/visual/sprite_toolkit.h"

namespace sl::script {
namespace {

// Fields hold floats while the script's numbers are read as doubles: 0.1 stored as a float differs
// from the double 0.1 by about 1.5e-9, so an exact test would fail on it.
constexpr double kDefaultTolerance = 0.001;

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// For messages only. %g keeps six significant digits, so 1234.567 shows as 1234.57 and a failed
// comparison can print two numbers that look the same.
std::string numberText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// "Class.field" split at its last dot.
bool splitMember(const std::string& s, std::string& cls, std::string& member) {
    // Splitting at the last dot lets the class part hold dots itself: "A.B.c" gives "A.B" and "c".
    // With either side empty it returns false and leaves both outputs untouched.
    size_t dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        return false;
    cls = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

const char* kindWords(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Bool:
            return "true or false";
        case Value::Kind::Int:
            return "a whole number";
        case Value::Kind::Float:
            return "a number";
        case Value::Kind::String:
            return "text";
        default:
            return kindName(kind);
    }
}

// Compares a read value with the script's text; fills `seen` with it.
bool matches(const Value& v, const std::string& wanted, double tolerance, std::string& seen) {
    double n = 0;
    // The type the value holds picks the comparison, not the look of the script's text: "1" can
    // match a whole number 1 but not a true. Each branch fills `seen` before comparing, so the
    // caller has it for the failure message.
    if (const bool* b = std::get_if<bool>(&v.data)) {
        seen = *b ? "true" : "false";
        return seen == wanted;
    }
    if (const int* i = std::get_if<int>(&v.data)) {
        seen = std::to_string(*i);
        // Compared as doubles, which hold an int exactly, so 3.5 is not cut down to match 3.
        return parseNumber(wanted, n) && n == *i;
    }
    if (const float* f = std::get_if<float>(&v.data)) {
        seen = numberText(*f);
        // The limit itself passes. A tolerance of 0 asks for the float's exact value, so a written
        // 0.1 does not match a stored 0.1f.
        return parseNumber(wanted, n) && std::fabs(n - *f) <= tolerance;
    }
    if (const std::string* s = std::get_if<std::string>(&v.data)) {
        seen = inQuotes(*s);
        return *s == wanted;
    }
    // Lists, vectors and other kinds cannot be compared with text here; the expectation fails but
    // still shows what the value was.
    seen = v.describe();
    return false;
}

// A script's text as a Value of the kind `like` has.
bool valueLike(const Value& like, const std::string& text, Value& out) {
    double n = 0;
    int i = 0;
    // `like` supplies only the kind, its content is ignored. `out` is written only when the text
    // fits, and kinds outside these four are refused.
    switch (like.kind()) {
        case Value::Kind::Bool:
            if (text != "true" && text != "false")
                return false;
            out = Value(text == "true");
            return true;
        case Value::Kind::Int:
            if (!parseInteger(text, i))
                return false;
            out = Value(i);
            return true;
        case Value::Kind::Float:
            if (!parseNumber(text, n))
                return false;
            out = Value(static_cast<float>(n));
            return true;
        case Value::Kind::String:
            out = Value(text);
            return true;
        default:
            return false;
    }
}

// Plain pointers that own nothing. Each step builds its own when it runs, so none is kept from one
// step to the next, when the object could be gone.
struct FieldTarget {
    Component* component;
    const FieldInfo* field;
};

// The component of the class on the object and its declared field.
FieldTarget fieldOf(Play& p, const std::string& object, const std::string& member) {
    std::string cls, name;
    // The result can be ignored because parseField has already put the same text through
    // splitMember before making the step.
    splitMember(member, cls, name);
    GameObject& o = p.object(object);
    Component* c = o.getComponent(cls);
    if (!c)
        throw HarnessError(inQuotes(object) + " has no " + cls);
    // Looks up the component's run-time type rather than the name in the script, so the fields
    // searched are those of the class the object really is.
    const ClassInfo* info = ClassRegistry::instance().find(typeid(*c));
    // An unregistered class and an unknown field both end as null and share the message below.
    const FieldInfo* f = info ? info->findField(name) : nullptr;
    if (!f)
        throw HarnessError(cls + " declares no field " + inQuotes(name));
    return {c, f};
}

const NamedClassWide& classWide(const std::string& name) {
    const NamedClassWide* v = findNamedClassWide(name);
    if (!v)
        throw HarnessError("no class-wide value registered as " + inQuotes(name));
    return *v;
}

// Decodes a field from script text the way scene files do.
class ScriptDecodeContext : public DecodeContext {
public:
    // Made afresh for each `set field`, so an error from one step cannot show up in the next.
    explicit ScriptDecodeContext(Engine& engine) : engine_(engine) {}
    void error(const YAML::Mark&, const std::string& message) override {
        // Keeps the first error, as later ones often follow from it. The mark is dropped because
        // it would point into the single value parsed from the script line, not into the script.
        if (error_.empty())
            error_ = message;
    }
    void resolveObject(const YAML::Node&, const std::string& path,
                       std::function<void(GameObject*)> set) override {
        // `set` is called before this returns, or not at all: with no object at the path an error
        // is recorded instead, which makes the step fail.
        if (GameObject* o = engine_.find(path))
            set(o);
        else
            error({}, "no object at path " + inQuotes(path));
    }
    std::shared_ptr<Asset> loadAsset(std::string_view kind, const std::string& path,
                                     const YAML::Mark& mark) override {
        // Passes itself on as the context, so whatever the loader reports through error() ends up
        // in firstError() too.
        return loadAssetReporting(engine_, *this, kind, path, mark);
    }
    const std::string& firstError() const { return error_; }

private:
    Engine& engine_;
    std::string error_;
};

bool takeTolerance(const std::vector<std::string>& a, size_t at, double& tol, std::string& error) {
    // The default goes in first, so a line without a tolerance succeeds with 0.001. Only the word
    // at `at` is looked at; callers rule out extra words by checking the count.
    tol = kDefaultTolerance;
    if (a.size() <= at)
        return true;
    if (!parseNumber(a[at], tol) || tol < 0) {
        error = "a tolerance is a number, got " + a[at];
        return false;
    }
    return true;
}

Parsed parseField(const std::vector<std::string>& a, bool set) {
    // expect field OBJECT Class.field VALUE [TOL] | set field OBJECT Class.field VALUE
    std::string cls, name;
    // The command words count too: "expect field Lid Door.angle 1.5" is five items, and a
    // tolerance makes six. The split parts are thrown away, as only the form matters here; whether
    // the object and field exist is found out when the step runs.
    if (a.size() < 5 || a.size() > (set ? 5u : 6u) || !splitMember(a[3], cls, name))
        return usage(set ? "set field OBJECT Class.field VALUE"
                         : "expect field OBJECT Class.field VALUE [TOLERANCE]");
    std::string object = a[2], member = a[3], wanted = a[4], error;
    if (set) {
        // Captures copies, so the step does not depend on the caller's word list still being there
        // when it runs.
        return {[object, member, wanted](Play& p) {
            FieldTarget t = fieldOf(p, object, member);
            YAML::Node node;
            try {
                // Parsing the text as YAML lets one word carry more than a plain value: "[1, 2,
                // 3]" becomes a sequence node. A syntax error is turned into a HarnessError, so it
                // fails like other steps.
                node = YAML::Load(wanted);
            } catch (const YAML::Exception& e) {
                throw HarnessError("cannot read the value " + wanted + ": " + e.msg);
            }
            ScriptDecodeContext ctx(p.engine());
            // Decoding reports trouble through ctx rather than by a result, so the check has to
            // come after it.
            t.field->decode(*t.component, node, ctx);
            expectTrue(ctx.firstError().empty(), "cannot set " + member + " of " +
                                                     inQuotes(object) + " to " + wanted + ": " +
                                                     ctx.firstError());
        }};
    }
    double tol = 0;
    if (!takeTolerance(a, 5, tol, error))
        return fail(error);
    return {[object, member, wanted, tol](Play& p) {
        FieldTarget t = fieldOf(p, object, member);
        // Some fields can be decoded but have no reader; `set field` works on those without this
        // check.
        if (!t.field->read)
            throw HarnessError(member + " is a " + t.field->typeName +
                               ", which scripts cannot read");
        std::string seen;
        // Kept apart from expectTrue because the message uses `seen`: within one call, C++ does
        // not promise that matches() would fill it before the message is built.
        bool ok = matches(t.field->read(*t.component), wanted, tol, seen);
        expectTrue(ok, "expected " + member + " of " + inQuotes(object) + " to be " + wanted +
                           ", it is " + seen);
    }};
}

Parsed parseClassWide(const std::vector<std::string>& a, bool set) {
    // expect classwide Class.field VALUE [TOL] | set classwide Class.field VALUE
    std::string cls, name;
    // Four items at least, with a fifth allowed only for the tolerance of an expect.
    if (a.size() < 4 || a.size() > (set ? 4u : 5u) || !splitMember(a[2], cls, name))
        return usage(set ? "set classwide Class.field VALUE"
                         : "expect classwide Class.field VALUE [TOLERANCE]");
    std::string member = a[2], wanted = a[3], error;
    if (set) {
        return {[member, wanted](Play&) {
            const NamedClassWide& v = classWide(member);
            Value value;
            // The current value is read to learn its kind. If the text does not fit that kind,
            // write is not called and the value stays as it was; write can also refuse by
            // returning false. The message is built even on success, which reads the value once
            // more.
            expectTrue(
                valueLike(v.read(), wanted, value) && v.write(value),
                "cannot set " + member + " (" + kindWords(v.read().kind()) + ") to " + wanted);
        }};
    }
    double tol = 0;
    if (!takeTolerance(a, 4, tol, error))
        return fail(error);
    return {[member, wanted, tol](Play&) {
        std::string seen;
        bool ok = matches(classWide(member).read(), wanted, tol, seen);
        expectTrue(ok, "expected " + member + " to be " + wanted + ", it is " + seen);
    }};
}

// Reads three (or two) numbers and an optional tolerance from a[from].
bool parseVector(const std::vector<std::string>& a, size_t from, int n, double out[3],
                 double& tol) {
    // For "position", with from 3 and n 3, the line must have six items, or seven with a
    // tolerance.
    if (a.size() != from + n && a.size() != from + n + 1)
        return false;
    for (int i = 0; i < n; ++i) {
        if (!parseNumber(a[from + i], out[i]))
            return false;
    }
    std::string error;
    // A bad tolerance also returns false and its own message is dropped; the caller answers with
    // the usage line.
    return takeTolerance(a, from + n, tol, error);
}

std::string vectorText(Vec3 v, int n) {
    std::string s = "(" + numberText(v.x) + ", " + numberText(v.y);
    return s + (n == 3 ? ", " + numberText(v.z) : std::string()) + ")";
}

// True as soon as one collider, 3D or 2D, is active and enabled, so "off" holds only when all of
// them are off. `any` tells "all off" apart from "has none".
bool colliderOn(GameObject& o, bool& any) {
    any = false;
    for (const auto& c : o.components()) {
        if (dynamic_cast<Collider*>(c.get()) || dynamic_cast<Collider2D*>(c.get())) {
            any = true;
            if (c->isActiveAndEnabled())
                return true;
        }
    }
    return false;
}

std::string shownText(Play& p, const std::string& object) {
    GameObject& o = p.object(object);
    // Text is tried first, so an object with both components is judged by its Text.
    if (Text* t = o.getComponent<Text>())
        return t->text;
    if (TextMesh* t = o.getComponent<TextMesh>())
        return t->text;
    throw HarnessError(inQuotes(object) + " has no Text or TextMesh");
}

// Runs at parse time: each branch checks the word count before touching its arguments, then
// returns a step holding copies of them. Objects are looked up only inside the steps.
Parsed parseSceneExpectation(const std::vector<std::string>& a) {
    const std::string& what = a[1];
    const size_t count = a.size();
    double v[3] = {0, 0, 0}, tol = kDefaultTolerance;
    int whole = 0;
    if (what == "parent") {
        if (count != 4)
            return usage("expect parent OBJECT PARENT");
        std::string o = a[2], parent = a[3];
        return {[o, parent](Play& p) {
            Transform* t = p.object(o).transform().parent();
            std::string seen = t ? inQuotes(t->gameObject().name()) : "none (a root)";
            GameObject* want = p.find(parent);
            // Accepts the very object found under `parent`, or any parent of that name. The second
            // test matters when several objects share a name and the search finds another one. The
            // null test on `t` comes first, so a root never matches a search that found nothing.
            expectTrue(t && (&t->gameObject() == want || t->gameObject().name() == parent),
                       "expected the parent of " + inQuotes(o) + " to be " + inQuotes(parent) +
                           ", it is " + seen);
        }};
    }
    if (what == "position" || what == "near") {
        // "position" compares three local coordinates; "near" compares world x and y and ignores
        // depth.
        const bool local = what == "position";
        const int n = local ? 3 : 2;
        if (!parseVector(a, 3, n, v, tol))
            return usage(local ? "expect position OBJECT X Y Z [TOLERANCE]"
                               : "expect near OBJECT X Y [TOLERANCE]");
        // No tolerance was written. parseVector has already put in 0.001, which "near" loosens to
        // 0.05: "expect near Lid 1 2" has five items and gets 0.05, while a sixth item is kept as
        // given.
        if (count == 3u + n)
            tol = local ? kDefaultTolerance : 0.05;
        std::string o = a[2];
        Vec3 want{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
        return {[o, want, tol, local, n](Play& p) {
            Transform& t = p.object(o).transform();
            Vec3 at = local ? t.localPosition() : t.position();
            // Each axis is tested by itself, so the allowed area is a box, not a circle: off by
            // 0.04 in both x and y passes at 0.05, though the distance is about 0.057.
            bool ok = std::fabs(at.x - want.x) <= tol && std::fabs(at.y - want.y) <= tol &&
                      (n == 2 || std::fabs(at.z - want.z) <= tol);
            expectTrue(ok, "expected " + inQuotes(o) + (local ? " at local " : " near world ") +
                               vectorText(want, n) + " within " + numberText(tol) + ", it is at " +
                               vectorText(at, n));
        }};
    }
    if (what == "children") {
        if (count != 4 || !parseCount(a[3], whole))
            return usage("expect children OBJECT N");
        std::string o = a[2];
        return {[o, whole](Play& p) {
            int active = 0;
            // Counts direct children by their own active flag, so a child still counts when a
            // parent above it is inactive.
            for (Transform* c : p.object(o).transform().children())
                active += c->gameObject().activeSelf() ? 1 : 0;
            expectTrue(active == whole, "expected " + inQuotes(o) + " to have " +
                                            std::to_string(whole) + " active children, it has " +
                                            std::to_string(active));
        }};
    }
    if (what == "blend") {
        // The count is tested first so that a[3] and a[4] exist when they are read.
        if ((count != 5 && count != 6) || !parseCount(a[3], whole) || !parseNumber(a[4], v[0]))
            return usage("expect blend OBJECT INDEX WEIGHT [TOLERANCE]");
        std::string error;
        if (!takeTolerance(a, 5, tol, error))
            return fail(error);
        std::string o = a[2];
        return {[o, whole, v0 = v[0], tol](Play& p) {
            auto* r = p.object(o).getComponent<SkinnedMeshRenderer>();
            if (!r)
                throw HarnessError(inQuotes(o) + " has no SkinnedMeshRenderer");
            // parseCount has ruled out negative indexes, but the upper end depends on the mesh and
            // is known only now: with 3 shapes, 0 to 2 are valid. This must stay ahead of the
            // weight read.
            if (whole >= r->blendShapeCount())
                throw HarnessError(inQuotes(o) + " has " + std::to_string(r->blendShapeCount()) +
                                   " blend shapes, no index " + std::to_string(whole));
            float w = r->getBlendShapeWeight(whole);
            expectTrue(std::fabs(w - v0) <= tol,
                       "expected blend shape " + std::to_string(whole) + " of " + inQuotes(o) +
                           " at " + numberText(v0) + ", it is at " + numberText(w));
        }};
    }
    if (what == "collider") {
        if (count != 4 || (a[3] != "on" && a[3] != "off"))
            return usage("expect collider OBJECT on|off");
        std::string o = a[2];
        bool wantOn = a[3] == "on";
        return {[o, wantOn](Play& p) {
            bool any = false;
            bool on = colliderOn(p.object(o), any);
            // Having no collider fails even when "off" is expected, so a wrong object name or a
            // missing component cannot pass as a switched-off collider.
            if (!any)
                throw HarnessError(inQuotes(o) + " has no collider");
            expectTrue(on == wantOn, "expected the collider of " + inQuotes(o) + " to be " +
                                         (wantOn ? "on" : "off") + ", it is " +
                                         (on ? "on" : "off"));
        }};
    }
    if (what == "interactable" || what == "not-interactable") {
        if (count != 3)
            return usage("expect interactable|not-interactable CONTROL");
        std::string o = a[2];
        bool want = what == "interactable";
        return {[o, want](Play& p) {
            auto* s = p.object(o).getComponent<Selectable>();
            if (!s)
                throw HarnessError(inQuotes(o) +
                                   " is not a control (no Button, Toggle, Slider...)");
            // isUsable() alone decides the result. The interactable flag only chooses the wording:
            // "disabled" means the flag is set but the control is still not usable.
            expectTrue(s->isUsable() == want, "expected " + inQuotes(o) + " to be " +
                                                  (want ? "interactable" : "not interactable") +
                                                  ", it is " +
                                                  (s->isUsable()     ? "interactable"
                                                   : s->interactable ? "disabled"
                                                                     : "not interactable"));
        }};
    }
    if (what == "text") {
        if (count < 4)
            return usage("expect text OBJECT TEXT");
        std::string o = a[2];
        // Joins everything from the fourth word on, so a text of several words needs no quotes.
        // All words are copied in to keep the index the same as in `a`.
        Words rest{{a.begin(), a.end()}};
        std::string text = rest.rest(3);
        return {[o, text](Play& p) {
            std::string shown = shownText(p, o);
            expectTrue(shown == text, "expected " + inQuotes(o) + " to show " + inQuotes(text) +
                                          ", it shows " + inQuotes(shown));
        }};
    }
    if (what == "material") {
        if (count != 4)
            return usage("expect material OBJECT NAME");
        std::string o = a[2], name = a[3];
        return {[o, name](Play& p) {
            auto* r = p.object(o).getComponent<Renderer>();
            if (!r)
                throw HarnessError(inQuotes(o) + " has no renderer");
            std::string seen;
            // One matching material is enough, and returning ends the step as passed. Empty slots
            // are skipped; the other names are gathered for the failure message. Wanting "Red"
            // also accepts "Red (Instance)".
            for (const auto& m : r->drawnMaterials()) {
                if (!m)
                    continue;
                if (m->name == name || m->name == name + " (Instance)")
                    return;
                seen += (seen.empty() ? "" : ", ") + inQuotes(m->name);
            }
            throw HarnessError("expected " + inQuotes(o) + " to draw with " + inQuotes(name) +
                               ", it draws with " + (seen.empty() ? "no material" : seen));
        }};
    }
    if (what == "no" && count >= 4 && a[2] == "log") {
        Words rest{{a.begin(), a.end()}};
        std::string text = rest.rest(3);
        return {[text](Play& p) {
            // Searches the entries the log holds when this step runs, including those from before
            // the script's earlier steps, for the text anywhere in a line with case respected.
            // Lines logged later are not covered.
            for (const LogEntry& e : log::entries()) {
                if (e.text.find(text) != std::string::npos)
                    throw HarnessError("expected nothing logged with " + inQuotes(text) +
                                       ", the log has " + inQuotes(e.text));
            }
            (void)p;
        }};
    }
    return fail("unknown expectation " + inQuotes(what));
}

// Has to agree with the branches of parseSceneExpectation: a new expectation added only there
// would not be claimed by isStateCommand.
const char* const kSceneExpectations[] = {
    "parent",       "position",         "near", "children", "blend", "collider",
    "interactable", "not-interactable", "text", "material", "no"};

}  // namespace

// Looks only at the words that name the command, not at its arguments, so an incomplete line such
// as "expect parent" is still claimed and gets its usage message from parseStateCommand.
bool isStateCommand(const Words& w) {
    const auto& a = w.items;
    if (a.size() < 2)
        return false;
    if (a[0] == "set")
        return a[1] == "field" || a[1] == "classwide";
    if (a[0] != "expect")
        return false;
    if (a[1] == "field" || a[1] == "classwide")
        return true;
    // "expect no log TEXT" is read here; "expect no errors" is the runner's.
    if (a[1] == "no")
        return a.size() >= 3 && a[2] == "log";
    for (const char* e : kSceneExpectations) {
        if (a[1] == e)
            return true;
    }
    return false;
}

// Call only after isStateCommand returned true: the first two words are read without a size check,
// and a "set" with any other second word would end up among the expectations.
Parsed parseStateCommand(const Words& w) {
    const auto& a = w.items;
    const bool set = a[0] == "set";
    if (a[1] == "field")
        return parseField(a, set);
    if (a[1] == "classwide")
        return parseClassWide(a, set);
    return parseSceneExpectation(a);
}

}  // namespace sl::script
