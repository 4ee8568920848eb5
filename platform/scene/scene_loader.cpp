#include "platform/scene/scene_loader.h"

#include <yaml-cpp/yaml.h>

#include <functional>

#include "platform/core/class_info.h"
#include "platform/core/log.h"
#include "platform/scene/decode_context.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/resources.h"

namespace sl {
namespace {

std::string relativeName(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, root, ec);
    return ec || rel.empty() ? file.string() : rel.string();
}

// Reads one file's object entries into detached trees.
class FileBuilder : public DecodeContext {
public:
    FileBuilder(Engine& engine, LoadReport& report, std::string fileName)
        : engine_(engine), report_(report), file_(std::move(fileName)) {}

    void error(const YAML::Mark& mark, const std::string& message) override {
        // Appended piece by piece: g++ 12 warns falsely on a chain of + here.
        std::string where = file_;
        if (mark.line >= 0)
            where.append(":").append(std::to_string(mark.line + 1));
        where.append(": ").append(message);
        report_.errors.push_back(std::move(where));
    }

    void resolveObject(const YAML::Node& node, const std::string& path,
                       std::function<void(GameObject*)> set) override {
        fixups_.push_back({node.Mark(), path, std::move(set)});
    }

    std::shared_ptr<Asset> loadAsset(std::string_view kind, const std::string& path,
                                     const YAML::Mark& mark) override {
        std::string why;
        auto a = engine_.resources().asset(kind, path, why);
        if (!a)
            error(mark, why);
        return a;
    }

    DetachedTree buildEntry(const YAML::Node& entry) {
        if (!entry.IsMap()) {
            error(entry.Mark(), "expected an object entry (a map), got " + describeNode(entry));
            return {};
        }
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
        if (t.root)
            out.push_back(std::move(t));
    }

    // Finds an object by path from this file's roots (or from `from`).
    GameObject* findPath(const std::string& path) const {
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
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
            f.set(o);
        }
        fixups_.clear();
    }

private:
    struct Fixup {
        YAML::Mark mark;
        std::string path;
        std::function<void(GameObject*)> set;
    };

    template <class T>
    bool read(const YAML::Node& n, T& out) {
        size_t before = report_.errors.size();
        FieldCodec<T>::decode(n, *this, out);
        return report_.errors.size() == before;
    }

    void applyObjectKeys(const YAML::Node& entry, GameObject& o, bool allowStructure) {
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
        if (auto n = entry["name"]) {
            std::string name;
            if (read(n, name))
                o.setName(name);
        }
        if (auto n = entry["tag"]) {
            std::string tag;
            if (read(n, tag))
                o.setTag(tag);
        }
        if (auto n = entry["layer"]) {
            int layer = 0;
            if (read(n, layer))
                o.setLayer(layer);
        }
        if (auto n = entry["active"]) {
            bool active = true;
            if (read(n, active))
                o.setActive(active);  // not live: only the flag changes
        }
        Transform& t = o.transform();
        if (auto n = entry["position"]) {
            Vec3 p = t.localPosition();
            if (read(n, p))
                t.setLocalPosition(p);
        }
        if (auto n = entry["rotation"]) {
            Vec3 e = t.localEulerAngles();
            if (read(n, e))
                t.setLocalEulerAngles(e);
        }
        if (auto n = entry["scale"]) {
            Vec3 s = t.localScale();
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
        for (auto& p : child.all)
            all_.push_back(p);
    }

    void applyComponents(const YAML::Node& list, GameObject& o) {
        if (!list.IsSequence()) {
            error(list.Mark(), "expected a list of components");
            return;
        }
        for (const auto& entry : list) {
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
        if (!fields.IsDefined() || fields.IsNull())
            return;
        if (!fields.IsMap()) {
            error(fields.Mark(), "expected the fields of " + c.className() + " as a map");
            return;
        }
        const ClassInfo& info = c.classInfo();
        for (const auto& kv : fields) {
            std::string name = kv.first.Scalar();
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
            size_t before = report_.errors.size();
            f->decode(c, kv.second, *this);
            for (size_t i = before; i < report_.errors.size(); ++i) {
                report_.errors[i] += " (field " + info.name + "." + name + ", " + f->typeName + ")";
            }
        }
    }

    DetachedTree buildPlain(const YAML::Node& entry) {
        DetachedTree tree;
        std::string name = "GameObject";
        if (!entry["name"])
            error(entry.Mark(), "object entry without a name");
        tree.root = engine_.newDetachedObject(name);
        tree.all.push_back(tree.root);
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
        DetachedTree tree = engine_.cloneDetached(*proto);
        auto saved = std::move(all_);
        all_.clear();
        bool wasOverriding = overriding_;
        overriding_ = true;
        applyObjectKeys(entry, *tree.root, true);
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
        Transform* t = path.empty() ? &root.transform() : root.transform().find(path);
        if (!t) {
            error(o["path"].Mark(), "the instance has no object at \"" + path + "\"");
            return;
        }
        applyObjectKeys(o, t->gameObject(), true);
    }

    void buildRepeat(const YAML::Node& entry, std::vector<DetachedTree>& out) {
        int count = 0, start = 0;
        if (!read(entry["repeat"], count))
            return;
        if (auto n = entry["start"])
            read(n, start);
        Vec3 offset{};
        if (auto n = entry["offset"])
            read(n, offset);
        YAML::Node templ = entry["template"];
        if (!templ || !templ.IsMap()) {
            error(entry.Mark(), "\"repeat\" needs a \"template\" object entry");
            return;
        }
        if (count < 0 || count > 100000) {
            error(entry["repeat"].Mark(), "repeat count must be 0 to 100000");
            return;
        }
        for (int k = 0; k < count; ++k) {
            size_t errorsBefore = report_.errors.size();
            DetachedTree t = buildEntry(templ);
            if (!t.root)
                return;
            std::string name = t.root->name();
            std::string number = std::to_string(start + k);
            for (size_t at; (at = name.find("{i}")) != std::string::npos;) {
                name.replace(at, 3, number);
            }
            t.root->setName(name);
            Transform& tr = t.root->transform();
            tr.setLocalPosition(tr.localPosition() + offset * static_cast<float>(k));
            out.push_back(std::move(t));
            // One copy's errors would be every copy's: report them once.
            if (report_.errors.size() > errorsBefore)
                return;
        }
    }

    Engine& engine_;
    LoadReport& report_;
    std::string file_;
    std::vector<Fixup> fixups_;
    std::vector<const DetachedTree*> roots_;
    std::vector<std::shared_ptr<GameObject>> all_;
    bool overriding_ = false;
};

}  // namespace

static YAML::Node parseFile(const std::filesystem::path& file, const std::string& name,
                            LoadReport& report) {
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
    std::vector<DetachedTree> roots{tree};
    builder.setRoots(roots);
    builder.runFixups();
    return tree;
}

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
