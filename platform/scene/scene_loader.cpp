/*
 * Builds detached object trees from YAML scene and resource files. A FileBuilder walks the parsed
 * entries, creates plain objects or clones of stored resources, expands repeat blocks, and fills
 * components through the field codecs. References between objects cannot be resolved while the
 * trees still grow, so they are queued: setRoots has to be called with the finished trees before
 * runFixups. Errors are collected with file and line in the shared LoadReport, and building goes
 * on after many of them. A caller therefore has to look at the report as well as at the trees it
 * gets back.
 */
#include "platform/scene/scene_loader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <functional>

#include "platform/core/class_info.h"
#include "platform/core/log.h"
#include "platform/scene/decode_context.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/repeat_block.h"
#include "platform/scene/resources.h"
#include "platform/ui/rect_transform.h"

namespace sl {
namespace {

std::string relativeName(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, root, ec);
    // Falls back to the full path, so that an error still names its file when no relative path can
    // be formed.
    return ec || rel.empty() ? file.string() : rel.string();
}

// Reads one file's object entries into detached trees.
class FileBuilder : public DecodeContext {
public:
    FileBuilder(Engine& engine, LoadReport& report, std::string fileName)
        : engine_(engine), report_(report), file_(std::move(fileName)) {}

    void error(const YAML::Mark& mark, const std::string& message) override {
        // Appended piece by piece: g++ 12 warns falsely on a chain of + here.
        // A value made for one copy of a repeat block has no line of its
        // own: its errors name the block's line.
        const YAML::Mark& at = mark.line >= 0 ? mark : repeatMark_;
        std::string where = file_;
        // Outside a repeat block repeatMark_ is the null mark with a negative line, and the
        // message then carries the file name alone. yaml-cpp counts lines from 0, hence the + 1.
        if (at.line >= 0)
            where.append(":").append(std::to_string(at.line + 1));
        where.append(": ").append(message);
        report_.errors.push_back(std::move(where));
    }

    void resolveObject(const YAML::Node& node, const std::string& path,
                       std::function<void(GameObject*)> set) override {
        // Only recorded here and resolved by runFixups, so a path may name an object that comes
        // later in the file.
        fixups_.push_back({node.Mark(), path, std::move(set)});
    }

    std::shared_ptr<Asset> loadAsset(std::string_view kind, const std::string& path,
                                     const YAML::Mark& mark) override {
        return loadAssetReporting(engine_, *this, kind, path, mark);
    }

    // A tree with a null root means that the entry could not be built and the error is already
    // reported.
    DetachedTree buildEntry(const YAML::Node& entry) {
        if (!entry.IsMap()) {
            error(entry.Mark(), "expected an object entry (a map), got " + describeNode(entry));
            return {};
        }
        // The root of a resource and the template of a repeat block come here directly, so neither
        // can itself be a repeat. Their children can, as those go through buildListEntry.
        if (entry["repeat"]) {
            error(entry.Mark(), "\"repeat\" is only allowed in a list of objects");
            return {};
        }
        return entry["instance"] ? buildInstance(entry) : buildPlain(entry);
    }

    // An entry of an objects list: one object, or numbered copies of one.
    void buildListEntry(const YAML::Node& entry, std::vector<DetachedTree>& out) {
        if (entry.IsMap() && entry["repeat"]) {
            buildRepeat(entry, out);
            return;
        }
        DetachedTree t = buildEntry(entry);
        // A failed entry is left out and the rest of the list is still built.
        if (t.root)
            out.push_back(std::move(t));
    }

    // Finds an object by path from this file's roots (or from `from`).
    GameObject* findPath(const std::string& path) const {
        size_t slash = path.find('/');
        // "Canvas/Panel/bar" gives "Canvas" here and "Panel/bar" for the search below that root.
        // Without a slash, substr takes the whole path.
        std::string first = path.substr(0, slash);
        // Roots may share a name: when the rest of the path is not found under one, the next root
        // of that name is tried. For a path without a slash the first match in file order wins.
        for (const DetachedTree* t : roots_) {
            if (t->root->name() != first)
                continue;
            if (slash == std::string::npos)
                return t->root.get();
            Transform* found = t->root->transform().find(path.substr(slash + 1));
            if (found)
                return &found->gameObject();
        }
        return nullptr;
    }

    // Keeps pointers into the vector, which must neither grow nor go away until runFixups is done.
    void setRoots(const std::vector<DetachedTree>& trees) {
        roots_.clear();
        for (const auto& t : trees)
            roots_.push_back(&t);
    }

    void runFixups() {
        for (auto& f : fixups_) {
            GameObject* o = findPath(f.path);
            if (!o) {
                error(f.mark, "no object at path \"" + f.path + "\"");
                continue;
            }
            // Called only with an object that was found, which is why the component codec can use
            // its argument without a null check. A path that leads nowhere leaves the field as it
            // was.
            f.set(o);
        }
        // The callbacks refer to fields of the built objects, so they are dropped as soon as they
        // have run.
        fixups_.clear();
    }

private:
    // A reference still to be resolved. The mark is kept so that a failure is reported at the line
    // where the path was written.
    struct Fixup {
        YAML::Mark mark;
        std::string path;
        std::function<void(GameObject*)> set;
    };

    // Decoders return nothing, so success is told by whether the report has grown. Callers set the
    // property only on success, and the object otherwise keeps the value it had.
    template <class T>
    bool read(const YAML::Node& n, T& out) {
        size_t before = report_.errors.size();
        FieldCodec<T>::decode(n, *this, out);
        return report_.errors.size() == before;
    }

    void applyObjectKeys(const YAML::Node& entry, GameObject& o, bool allowStructure) {
        // "path" is in the list because the entries under "set" come through this method too.
        static const char* known[] = {"name",     "tag",      "layer", "active",
                                      "position", "rotation", "scale", "components",
                                      "children", "instance", "set",   "path"};
        for (const auto& kv : entry) {
            std::string key = kv.first.Scalar();
            bool ok = false;
            for (const char* k : known)
                ok = ok || key == k;
            if (!ok) {
                error(kv.first.Mark(),
                      "unknown key \"" + key +
                          "\" (expected name, tag, layer, active, position, rotation, scale, "
                          "components, children, instance or set)");
            }
        }
        // Values pass through bound first, so inside a repeat block a lone "{name}" can stand for
        // a list, such as a position. An absent key gives a false node and is skipped. The order
        // of steps is fixed by this method, not by the order of keys in the file.
        if (auto n = bound(entry["name"])) {
            std::string name;
            if (read(n, name))
                o.setName(name);
        }
        if (auto n = bound(entry["tag"])) {
            std::string tag;
            if (read(n, tag))
                o.setTag(tag);
        }
        if (auto n = bound(entry["layer"])) {
            int layer = 0;
            if (read(n, layer))
                o.setLayer(layer);
        }
        if (auto n = bound(entry["active"])) {
            bool active = true;
            if (read(n, active))
                o.setActive(active);  // not live: only the flag changes
        }
        Transform& t = o.transform();
        if (auto n = bound(entry["position"])) {
            // Starts from the present value, which for an instance is the one cloned from the
            // stored resource.
            Vec3 p = t.localPosition();
            if (read(n, p))
                t.setLocalPosition(p);
        }
        if (auto n = bound(entry["rotation"])) {
            Vec3 e = t.localEulerAngles();
            if (read(n, e))
                t.setLocalEulerAngles(e);
        }
        if (auto n = bound(entry["scale"])) {
            Vec3 s = t.localScale();
            // One number scales all axes alike: "scale: 2" gives {2, 2, 2}.
            if (n.IsScalar()) {
                float u = 1;
                if (read(n, u))
                    t.setLocalScale({u, u, u});
            } else if (read(n, s)) {
                t.setLocalScale(s);
            }
        }
        if (auto n = entry["components"])
            applyComponents(n, o);
        if (auto n = entry["children"]) {
            if (!allowStructure) {
                error(n.Mark(), "children cannot be added here");
            } else if (!n.IsSequence()) {
                error(n.Mark(), "expected a list of children");
            } else {
                // An entry may be a repeat block and yield several trees or none, so the children
                // are gathered first and then linked in list order.
                std::vector<DetachedTree> kids;
                for (const auto& c : n)
                    buildListEntry(c, kids);
                for (auto& k : kids)
                    adopt(o, k);
            }
        }
    }

    void adopt(GameObject& parent, DetachedTree& child) {
        // Nothing is live yet, so this only links the two.
        child.root->transform().setParent(&parent.transform(), false);
        // The child's tree is a local of the caller, so its shared pointers are passed on to all_.
        // From there buildPlain or buildInstance adds them to the enclosing tree.
        for (auto& p : child.all)
            all_.push_back(p);
    }

    void applyComponents(const YAML::Node& list, GameObject& o) {
        if (!list.IsSequence()) {
            error(list.Mark(), "expected a list of components");
            return;
        }
        for (const auto& entry : list) {
            // One class per list entry keeps the components in the written order and lets a plain
            // object list the same class twice.
            if (!entry.IsMap() || entry.size() != 1) {
                error(entry.Mark(), "expected a component as \"- ClassName: {fields}\"");
                continue;
            }
            auto kv = *entry.begin();
            std::string className = kv.first.Scalar();
            const ClassInfo* info = ClassRegistry::instance().find(className);
            if (!info) {
                error(kv.first.Mark(), "unknown component \"" + className + "\"");
                continue;
            }
            // On an instance, a component entry of a class the object
            // already has sets fields of that component.
            Component* c = o.getComponent(className);
            // Without overriding_ every entry makes a new component. With it, a new one is made
            // only when the object has none of that class, so a second entry of the same class
            // goes on editing the first.
            if (!c || !overriding_) {
                auto made = engine_.newDetachedComponent(o, *info);
                if (!made) {
                    error(kv.first.Mark(), "component \"" + className + "\" cannot be created");
                    continue;
                }
                c = made.get();
            }
            applyFields(kv.second, *c);
        }
    }

    void applyFields(const YAML::Node& fields, Component& c) {
        // "- ClassName:" with nothing after it is valid and leaves the component at its defaults.
        if (!fields.IsDefined() || fields.IsNull())
            return;
        if (!fields.IsMap()) {
            error(fields.Mark(), "expected the fields of " + c.className() + " as a map");
            return;
        }
        const ClassInfo& info = c.classInfo();
        for (const auto& kv : fields) {
            std::string name = kv.first.Scalar();
            // Belongs to the component itself and not to its declared fields, so it is handled
            // before the field lookup.
            if (name == "enabled") {
                bool e = true;
                if (read(kv.second, e))
                    c.setEnabled(e);
                continue;
            }
            const FieldInfo* f = info.findField(name);
            if (!f) {
                std::string known;
                for (const auto& fi : info.fields)
                    known += (known.empty() ? "" : ", ") + fi.name;
                error(kv.first.Mark(), info.name + " has no field \"" + name + "\"" +
                                           (known.empty() ? "" : " (fields: " + known + ")"));
                continue;
            }
            // Errors past this index came from decoding this one field and get its name and type
            // appended. A reference that fails later, in runFixups, is reported without that
            // addition.
            size_t before = report_.errors.size();
            f->decode(c, bound(kv.second), *this);
            for (size_t i = before; i < report_.errors.size(); ++i) {
                report_.errors[i] += " (field " + info.name + "." + name + ", " + f->typeName + ")";
            }
        }
    }

    DetachedTree buildPlain(const YAML::Node& entry) {
        DetachedTree tree;
        std::string name = "GameObject";
        // The object is still built under the default name, so that errors further inside the
        // entry are reported in the same load.
        if (!entry["name"])
            error(entry.Mark(), "object entry without a name");
        tree.root = engine_.newDetachedObject(name);
        tree.all.push_back(tree.root);
        // all_ gathers the objects adopted at the level being built, and children run this method
        // again, so each level starts empty and puts the outer list back. For a root with child A
        // that has child B, B first joins A's tree, then A and B join the root's.
        auto saved = std::move(all_);
        all_.clear();
        applyObjectKeys(entry, *tree.root, true);
        for (auto& p : all_)
            tree.all.push_back(p);
        all_ = std::move(saved);
        return tree;
    }

    DetachedTree buildInstance(const YAML::Node& entry) {
        std::string path;
        if (!read(entry["instance"], path))
            return {};
        const GameObject* proto = engine_.resources().objectTemplate(path);
        if (!proto) {
            error(entry["instance"].Mark(), "no stored resource \"" + path + "\"");
            return {};
        }
        // The keys below change the tree, so they work on a clone; the stored template also serves
        // later instances.
        DetachedTree tree = engine_.cloneDetached(*proto);
        // Matters most here: the entry's own children may already be in all_ when an override
        // builds more, and clearing without restoring would lose them.
        auto saved = std::move(all_);
        all_.clear();
        // Instances can nest, and plain siblings can follow one, so the earlier mode is put back
        // afterwards and not simply switched off.
        bool wasOverriding = overriding_;
        overriding_ = true;
        applyObjectKeys(entry, *tree.root, true);
        // Runs after the entry's own keys, so an override's path can also reach children that this
        // entry has just added.
        if (auto set = entry["set"]) {
            if (!set.IsSequence()) {
                error(set.Mark(), "expected a list of overrides under \"set\"");
            } else {
                for (const auto& o : set)
                    applyOverride(o, *tree.root);
            }
        }
        overriding_ = wasOverriding;
        for (auto& p : all_)
            tree.all.push_back(p);
        all_ = std::move(saved);
        return tree;
    }

    void applyOverride(const YAML::Node& o, GameObject& root) {
        std::string path;
        if (!o.IsMap() || !o["path"] || !read(o["path"], path)) {
            error(o.Mark(), "expected an override with a \"path\" inside the instance");
            return;
        }
        // An empty path means the root of the instance.
        Transform* t = path.empty() ? &root.transform() : root.transform().find(path);
        if (!t) {
            error(o["path"].Mark(), "the instance has no object at \"" + path + "\"");
            return;
        }
        applyObjectKeys(o, t->gameObject(), true);
    }

    using Bindings = std::vector<std::pair<std::string, YAML::Node>>;

    // The node a field reads: a text that is exactly "{name}" of a per-copy
    // value that is not a text (a list, a vector) stands for that value.
    YAML::Node bound(const YAML::Node& n) const {
        if (!n || !n.IsScalar() || frames_.empty())
            return n;
        const std::string& s = n.Scalar();
        // The shortest possible token has three characters, as in "{i}".
        if (s.size() < 3 || s.front() != '{' || s.back() != '}')
            return n;
        const std::string name = s.substr(1, s.size() - 2);
        // Innermost block first, so that its value hides one of the same name from an outer block.
        for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
            // For a scalar value n itself is returned: buildRepeat writes scalars into the texts,
            // so only lists and vectors are handed over here.
            for (const auto& [key, value] : **frame) {
                if (key == name)
                    return value.IsScalar() ? n : value;
            }
        }
        return n;
    }

    // A text of a repeat's template that names some of the block's values,
    // as written.
    struct TokenText {
        // A handle onto the template's own data, so assigning to it changes what buildEntry reads.
        YAML::Node node;
        std::string text;
        // The tag as parsed, put back with the text because a copy may change it.
        std::string tag;
        std::vector<std::string> names;  // the ones this block replaces in it
    };

    // Every text under node naming one of names ("{i}", "{colour}"). A
    // nested repeat block keeps the names it binds itself.
    static void collectTokenTexts(const YAML::Node& node, const std::vector<std::string>& names,
                                  std::vector<TokenText>& out) {
        if (node.IsScalar()) {
            std::vector<std::string> found;
            for (const std::string& name : names) {
                if (node.Scalar().find("{" + name + "}") != std::string::npos)
                    found.push_back(name);
            }
            if (!found.empty())
                out.push_back({node, node.Scalar(), node.Tag(), std::move(found)});
        } else if (node.IsSequence()) {
            for (const auto& e : node)
                collectTokenTexts(e, names, out);
        } else if (node.IsMap()) {
            // The reduced list counts only below the nested block's "template". Its other keys
            // still belong to the outer block: "start: \"{i}\"" takes the outer copy's number,
            // while "{i}" inside the nested template is left for the nested copies.
            std::vector<std::string> kept = names;
            if (node["repeat"]) {
                // Taken out without a look at "values", because a repeat block always binds "i"
                // itself.
                std::erase(kept, "i");
                if (node["values"] && node["values"].IsMap()) {
                    for (const auto& kv : node["values"])
                        std::erase(kept, kv.first.Scalar());
                }
            }
            for (const auto& kv : node)
                collectTokenTexts(kv.second, kv.first.Scalar() == "template" ? kept : names, out);
        }
    }

    // Reaches names that came with a cloned resource, which are not among the template's texts. It
    // runs before the fixups, so reference paths are matched against the finished names.
    static void renameTree(GameObject& o, const Bindings& bindings) {
        o.setName(substituteTokens(o.name(), bindings));
        for (Transform* c : o.transform().children())
            renameTree(c->gameObject(), bindings);
    }

    // Moves a copy to its place: an interface element by its anchored
    // position, anything else by its local position.
    static void place(GameObject& o, const CopyPlacement& p) {
        Transform& tr = o.transform();
        if (auto* rect = o.getComponent<RectTransform>()) {
            rect->anchoredPosition = rect->anchoredPosition + Vec2{p.offset.x, p.offset.y};
            // The anchored position has only x and y, so the z part of the offset goes to the
            // local position.
            tr.setLocalPosition(tr.localPosition() + Vec3{0, 0, p.offset.z});
        } else {
            tr.setLocalPosition(tr.localPosition() + p.offset);
        }
        // The turn is combined with the template's own rotation and does not replace it.
        if (p.turn != 0)
            tr.setLocalRotation(Quat::angleAxis(p.turn, {0, 0, 1}) * tr.localRotation());
    }

    void buildRepeat(const YAML::Node& entry, std::vector<DetachedTree>& out) {
        RepeatBlock block;
        if (!parseRepeat(entry, *this, block))
            return;
        std::vector<std::string> names{"i"};
        for (const PerCopyValue& v : block.values)
            names.push_back(v.name);
        std::vector<TokenText> texts;
        // Collected once, before the first copy changes anything. Each copy starts from these
        // original texts, as the tokens are gone from the node after the first one.
        collectTokenTexts(block.templ, names, texts);

        // Repeats nest through the children of a template, so the outer block's mark has to come
        // back afterwards.
        const YAML::Mark savedMark = repeatMark_;
        repeatMark_ = entry.Mark();
        Bindings bindings;
        // A pointer to the local above. The loop has to be left by break and not by return, or the
        // pointer would dangle and the template's texts would stay changed.
        frames_.push_back(&bindings);
        for (int k = 0; k < block.count; ++k) {
            const size_t errorsBefore = report_.errors.size();
            bindings.clear();
            // With "start: 5" the copy k = 2 reads "7". Places and lists go by k, not by this
            // number.
            bindings.emplace_back("i", YAML::Node(std::to_string(block.start + k)));
            for (const PerCopyValue& v : block.values)
                bindings.emplace_back(v.name, valueForCopy(v, k, block.count));
            // The template's texts are rewritten in place for this copy (so
            // errors keep their lines) and put back after the last copy.
            for (TokenText& t : texts) {
                // Only the names left to this block in this text, so a token that a nested block
                // binds itself stays in place for it.
                Bindings mine;
                for (const auto& b : bindings) {
                    if (std::find(t.names.begin(), t.names.end(), b.first) != t.names.end())
                        mine.push_back(b);
                }
                // Assigning a string changes the shared node and does not point the handle
                // elsewhere, so the template sees the new text.
                t.node = substituteTokens(t.text, mine);
                // A text that is one value alone ("{i}", quoted so YAML
                // reads it as text) becomes that value as it was written:
                // a number stays a number for a click's argument.
                if (mine.size() == 1 && t.text == "{" + mine[0].first + "}" &&
                    mine[0].second.IsScalar()) {
                    // yaml-cpp tags a plain scalar "?" and a quoted one "!". A generated value has
                    // no tag and is treated as plain.
                    const std::string& tag = mine[0].second.Tag();
                    t.node.SetTag(tag.empty() ? "?" : tag);
                }
                // A lone "{pos}" with a list as its value is still unchanged here; bound swaps it
                // when the field is read. "at {pos}" has no such way out and is an error.
                for (const auto& [name, value] : mine) {
                    const std::string token = "{" + name + "}";
                    if (!value.IsScalar() && t.text != token)
                        error(t.node.Mark(), "\"" + name +
                                                 "\" is a list for this copy: it can "
                                                 "only stand alone as a whole value, \"" +
                                                 token + "\"");
                }
            }
            // Skipped when the substitution itself reported an error, which then ends the block
            // through the empty tree.
            DetachedTree t =
                report_.errors.size() == errorsBefore ? buildEntry(block.templ) : DetachedTree{};
            if (!t.root)
                break;
            renameTree(*t.root, bindings);
            CopyPlacement p = placeCopy(block.layout, k, block.count);
            // Comes on top of the layout and cycles: with 2 offsets, copy 3 takes the second.
            if (!block.offsets.empty())
                p.offset += block.offsets[static_cast<size_t>(k) % block.offsets.size()];
            place(*t.root, p);
            out.push_back(std::move(t));
            // One copy's errors would be every copy's: report them once.
            if (report_.errors.size() > errorsBefore)
                break;
        }
        frames_.pop_back();
        repeatMark_ = savedMark;
        // Under an outer repeat this template is read again for the next outer copy, which needs
        // the tokens back.
        for (TokenText& t : texts) {
            t.node = t.text;
            t.node.SetTag(t.tag);
        }
    }

    Engine& engine_;
    LoadReport& report_;
    std::string file_;
    std::vector<Fixup> fixups_;
    std::vector<const DetachedTree*> roots_;
    std::vector<std::shared_ptr<GameObject>> all_;
    // Set while an instance's entry and its overrides are applied: component entries then edit
    // what the object already has.
    bool overriding_ = false;
    std::vector<const Bindings*> frames_;  // per-copy values of the repeats being built
    YAML::Mark repeatMark_ = YAML::Mark::null_mark();
};

}  // namespace

static YAML::Node parseFile(const std::filesystem::path& file, const std::string& name,
                            LoadReport& report) {
    // BadFile is itself a YAML::Exception, so it has to be caught first; it concerns the whole
    // file and gets no line number.
    try {
        return YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
        report.errors.push_back(name + ": cannot read the file");
    } catch (const YAML::Exception& e) {
        report.errors.push_back(name + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    return {};
}

std::vector<DetachedTree> SceneLoader::loadScene(const std::filesystem::path& file) {
    std::string name = relativeName(file, engine_.contentDir());
    YAML::Node root = parseFile(file, name, report_);
    std::vector<DetachedTree> trees;
    if (!root) {
        report_.unusable = true;
        return trees;
    }
    FileBuilder builder(engine_, report_, name);
    if (!root.IsMap() || !root["objects"]) {
        builder.error(root.Mark(), "a scene file needs an \"objects\" list");
        // Marks a file that gives no list of objects to read. A bad entry within the list only
        // adds an error.
        report_.unusable = true;
        return trees;
    }
    for (const auto& kv : root) {
        if (kv.first.Scalar() != "objects") {
            builder.error(kv.first.Mark(), "unknown key \"" + kv.first.Scalar() + "\"");
        }
    }
    YAML::Node objects = root["objects"];
    if (!objects.IsSequence()) {
        builder.error(objects.Mark(), "expected a list of objects");
        report_.unusable = true;
        return trees;
    }
    for (const auto& entry : objects)
        builder.buildListEntry(entry, trees);
    // The pointers are taken only now, because the vector could reallocate while entries were
    // still being added.
    builder.setRoots(trees);
    builder.runFixups();
    return trees;
}

DetachedTree SceneLoader::loadResource(const std::filesystem::path& file) {
    std::string name = relativeName(file, engine_.contentDir());
    YAML::Node root = parseFile(file, name, report_);
    if (!root)
        return {};
    return resourceFromNode(root, name);
}

DetachedTree SceneLoader::resourceFromNode(const YAML::Node& root, const std::string& name) {
    FileBuilder builder(engine_, report_, name);
    if (!root.IsMap() || !root["object"]) {
        builder.error(root.Mark(), "a resource file needs an \"object\" entry");
        return {};
    }
    DetachedTree tree = builder.buildEntry(root["object"]);
    if (!tree.root)
        return {};
    // setRoots wants a vector. This copy shares its objects with tree, so what the fixups set also
    // shows in the tree that is returned.
    std::vector<DetachedTree> roots{tree};
    builder.setRoots(roots);
    builder.runFixups();
    return tree;
}

// Takes the same path as a file after parsing; displayName stands where the file name would in
// errors.
DetachedTree SceneLoader::loadResourceText(const std::string& yamlText,
                                           const std::string& displayName) {
    YAML::Node root;
    try {
        root = YAML::Load(yamlText);
    } catch (const YAML::Exception& e) {
        report_.errors.push_back(displayName + ":" + std::to_string(e.mark.line + 1) + ": " +
                                 e.msg);
        return {};
    }
    return resourceFromNode(root, displayName);
}

}  // namespace sl
