/*
 * Reads and writes the stored coin balance and finds the controller that displays it. earnCoin
 * changes only the preference, so a label stays old until it is written again.
 */
#include "game/shell/coin_display.h"

#include <string>

#include "platform/ui/graphic.h"
#include "platform/visual/sprite_toolkit.h"

using namespace sl;

void writeCoinBalance(Text* label) {
    if (label)
        label->text = std::to_string(Prefs::getInt("coin_val"));
}

void writeCoinBalance(TextMesh* label) {
    if (label)
        label->setText(std::to_string(Prefs::getInt("coin_val")));
}

void earnCoin() {
    Prefs::setInt("coin_val", Prefs::getInt("coin_val") + 1);
}

CoinDisplay* coinDisplayOn(const char* objectName, const char* className) {
    GameObject* object = find(objectName);
    Component* component = object ? object->getComponent(className) : nullptr;
    // A dynamic_cast of null gives null, so a missing object, a missing component and one that is
    // no CoinDisplay all return null.
    return dynamic_cast<CoinDisplay*>(component);
}
