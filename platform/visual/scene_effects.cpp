/*
 * Binds a light's settings and the vibration operations to scene data, and passes each haptic call
 * through one helper to the current engine's services.
 */
#include "platform/visual/scene_effects.h"

#include "platform/core/engine.h"

namespace sl {

void Light::describe(ClassBuilder<Light>& c) {
    SL_BIND(c, type);
    SL_BIND(c, color);
    SL_BIND(c, intensity);
    SL_BIND(c, range);
    c.method("SetOn", &Light::setOn);
}

namespace Haptics {
namespace {
// With no current engine the request is simply dropped, so a haptic call needs no running engine
// and reports nothing back.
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
    SL_BIND(c, Soft);
    SL_BIND(c, Light);
    SL_BIND(c, Medium);
    SL_BIND(c, Continuous);
    SL_BIND(c, Stop);
}

SL_REGISTER(Light);
SL_REGISTER(HapticFeedback);

}  // namespace sl
