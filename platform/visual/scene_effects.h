// Small state-only components the renderer and effects read: lights and
// the haptics facade scripts call. (Cloth is in platform/physics/cloth.h,
// FluidEmitter in fluid_emitter.h.)
#pragma once

#include <string>

#include "platform/app/app_services.h"
#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sl {

// On while the component is enabled.
class Light : public Component {
public:
    static void describe(ClassBuilder<Light>& c);

    std::string type = "directional";  // directional, point, spot
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

    bool isOn() const { return isActiveAndEnabled(); }
    void setOn(bool on) { setEnabled(on); }
};

// The device's vibration, as the game uses it: short soft, light and
// medium pulses, and continuous vibration until stopped.
namespace Haptics {
void soft();
void light();
void medium();
void continuous();
void stop();
}  // namespace Haptics

// Lets scene bindings trigger haptics: operations Soft, Light, Medium,
// Continuous and Stop.
class HapticFeedback : public Component {
public:
    static void describe(ClassBuilder<HapticFeedback>& c);
    void Soft() { Haptics::soft(); }
    void Light() { Haptics::light(); }
    void Medium() { Haptics::medium(); }
    void Continuous() { Haptics::continuous(); }
    void Stop() { Haptics::stop(); }
};

}  // namespace sl
