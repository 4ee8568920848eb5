// The coin balance (the preference "coin_val") as the scenes show it, and
// the controllers that show it.
//
// A controller that keeps a coin label implements CoinDisplay, so a script
// that earns a coin (a flying coin, a poke mark) refreshes whichever
// controller its scene has without knowing that controller's class: it
// finds the controller's object by name and asks for the component by its
// class name.
#pragma once

#include "platform/script.h"

namespace sl {
class Text;
class TextMesh;
}  // namespace sl

class CoinDisplay {
public:
    virtual ~CoinDisplay() = default;
    // Writes the stored balance into the controller's label.
    virtual void showCoins() = 0;
};

// The stored balance, written into a UI text or a world text; a missing
// label is skipped.
void writeCoinBalance(sl::Text* label);
void writeCoinBalance(sl::TextMesh* label);

// Adds one coin to the stored balance.
void earnCoin();

// The CoinDisplay of the class `className` on the active object
// `objectName`, or null when either is missing.
CoinDisplay* coinDisplayOn(const char* objectName, const char* className);
