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

void Cloth::describe(ClassBuilder<Cloth>& c) {
    c.field("damping", &Cloth::damping);
    c.field("stretchingStiffness", &Cloth::stretchingStiffness);
    c.field("bendingStiffness", &Cloth::bendingStiffness);
    c.field("useGravity", &Cloth::useGravity);
    c.field("externalAcceleration", &Cloth::externalAcceleration);
}

void FluidEmitter::describe(ClassBuilder<FluidEmitter>& c) {
    c.field("color", &FluidEmitter::color);
    c.field("rate", &FluidEmitter::rate);
    c.field("emitting", &FluidEmitter::emitting);
    c.method("SetEmitting", &FluidEmitter::setEmitting);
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
static const bool registeredCloth = registerClass<Cloth>("Cloth");
static const bool registeredFluid = registerClass<FluidEmitter>("FluidEmitter");
static const bool registeredHaptic = registerClass<HapticFeedback>("HapticFeedback");

}  // namespace sl
