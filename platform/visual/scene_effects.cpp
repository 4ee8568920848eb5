#include "platform/visual/scene_effects.h"

#include "platform/core/engine.h"

namespace sl {

void Light::describe(ClassBuilder<Light>& c) {
    c.field("type", &Light::type);
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
    c.field("range", &Light::range);
    c.method("SetOn", &Light::setOn);
}

namespace Haptics {
namespace {
void send(HapticKind kind) {
    if (Engine* e = Engine::currentOrNull())
        e->services().haptic(kind);
}
}  // namespace
void soft() {
    send(HapticKind::Soft);
}
void light() {
    send(HapticKind::Light);
}
void medium() {
    send(HapticKind::Medium);
}
void continuous() {
    send(HapticKind::Continuous);
}
void stop() {
    send(HapticKind::Stop);
}
}  // namespace Haptics

void HapticFeedback::describe(ClassBuilder<HapticFeedback>& c) {
    c.method("Soft", &HapticFeedback::Soft);
    c.method("Light", &HapticFeedback::Light);
    c.method("Medium", &HapticFeedback::Medium);
    c.method("Continuous", &HapticFeedback::Continuous);
    c.method("Stop", &HapticFeedback::Stop);
}

static const bool registeredLight = registerClass<Light>("Light");
static const bool registeredHaptic = registerClass<HapticFeedback>("HapticFeedback");

}  // namespace sl
