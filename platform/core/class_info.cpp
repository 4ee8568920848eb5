/*
 * Keeps one entry per component class, owned by type, with a second index from data name to the
 * same entry. Registration first calls entry, then setName, which fills the name index or records
 * a clash. Clashes only collect until requireUniqueNames throws them all together.
 */
#include "platform/core/class_info.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/app/build_folders.h"

namespace sl {

const FieldInfo* ClassInfo::findField(std::string_view n) const {
    for (const FieldInfo& f : fields) {
        if (f.name == n)
            return &f;
    }
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view n) const {
    for (const MethodInfo& m : methods) {
        if (m.name == n)
            return &m;
    }
    return nullptr;
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

ClassInfo& ClassRegistry::entry(std::type_index type) {
    auto& slot = byType_[type];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->type = type;
        // A provisional name that is not put in byName_, so lookup by name misses the class until
        // setName succeeds.
        slot->name = type.name();
    }
    return *slot;
}

void ClassRegistry::setName(ClassInfo& info, std::string name, std::string file) {
    if (!file.empty())
        info.file = std::move(file);
    auto held = byName_.find(name);
    if (held != byName_.end() && held->second != &info) {
        const std::string& first = held->second->file.empty() ? "an unnamed file" : held->second->file;
        const std::string& second = info.file.empty() ? "an unnamed file" : info.file;
        // Recorded, not thrown: registration runs during static initialisation, where an escaping
        // exception would end the program. The first holder keeps the name.
        clashes_.push_back("data name \"" + name + "\" is registered by " + first +
                           " and again by " + second);
        return;
    }
    // A class holds one data name at a time: registering it as "A" and then "B" leaves only "B"
    // findable. The pointer check keeps another class's entry from being erased.
    auto old = byName_.find(info.name);
    if (old != byName_.end() && old->second == &info)
        byName_.erase(old);
    info.name = std::move(name);
    byName_[info.name] = &info;
}

std::vector<const ClassInfo*> ClassRegistry::byName() const {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : byName_)
        out.push_back(info);
    // Hash map order is unspecified; sorting makes the listing repeatable.
    std::sort(out.begin(), out.end(),
              [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });
    return out;
}

void ClassRegistry::requireUniqueNames() const {
    if (clashes_.empty())
        return;
    std::string text = "component classes share a data name:";
    for (const std::string& c : clashes_)
        text += "\n  " + c;
    throw std::runtime_error(text);
}

std::string ClassRegistry::sourceRelative(std::string_view file) {
    if (file.empty())
        return {};
    // A compiler cache may compile with paths relative to the build folder,
    // so __FILE__ can be "../../game/shell/x.cpp": resolve it there first.
    std::filesystem::path path(file);
    if (path.is_relative())
        path = binaryDir() / path;
    // With source folder /src and build folder /src/build/debug, "../../game/shell/x.cpp" becomes
    // /src/game/shell/x.cpp here, then "game/shell/x.cpp" below. This is text work only, so the
    // file need not exist.
    path = path.lexically_normal();
    const std::filesystem::path relative = path.lexically_relative(sourceDir().lexically_normal());
    // A leading ".." means the file lies outside the source folder, and an empty result means no
    // relative path exists; both return the path as given.
    if (!relative.empty() && *relative.begin() != "..")
        return relative.generic_string();
    return std::string(file);
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (const auto& [type, info] : byType_)
        out.push_back(info.get());
    return out;
}

}  // namespace sl
