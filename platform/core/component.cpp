/*
 * Answers a component's queries from its owner and class info; enabling goes through the engine,
 * which also delivers OnEnable and OnDisable.
 */
#include "platform/core/component.h"

#include "platform/core/class_info.h"
#include "platform/core/engine.h"

namespace sl {

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::className() const {
    return classInfo_->name;
}

void Component::setEnabled(bool enabled) {
    owner_->engine().setEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_->activeInHierarchy();
}

}  // namespace sl
