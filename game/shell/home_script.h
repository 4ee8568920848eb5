// The end screen's home and restart buttons, and the colour it paints on
// the slime when the scene starts: the colour the player chose earlier.
#pragma once

#include "platform/script.h"

namespace sl {
class Material;
}

class home_script : public sl::Script {
public:
    static void describe(sl::ClassBuilder<home_script>& c);

    sl::Ref<sl::GameObject> slime;                     // carries the paintable texture
    sl::List<std::shared_ptr<sl::Material>> slimeClr;  // never read
    sl::List<sl::Color> matClr;
    sl::List<sl::Color> goldClr;
    sl::Color myclr;
    sl::Color unicorn, galaxy;  // never read

    void Start() override;
    void home();
    void reset();

private:
    void paintRememberedColour();
};
