#include "platform/core/class_info.h"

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
        slot->name = type.name();
    }
    return *slot;
}

void ClassRegistry::setName(ClassInfo& info, std::string name) {
    auto old = byName_.find(info.name);
    if (old != byName_.end() && old->second == &info)
        byName_.erase(old);
    info.name = std::move(name);
    byName_[info.name] = &info;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (const auto& [type, info] : byType_)
        out.push_back(info.get());
    return out;
}

}  // namespace sl
