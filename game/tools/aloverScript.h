// Chopping the peeled aloe leaf into five pieces: a button arms the knife
// (`cutIt`), and the next press of the finger chops: the knife `knife3`
// swings in, and 0.35 s later (`reactive`) the next piece ("jel1" ...
// "jel5") falls under `objP`, the knife steps along its local y by
// `knifeVal` and is armed again. The fifth piece ends the step: knife and
// leaf leave, `knifeBtn` hides and the controller `newScene` runs
// move_came2.
//
// Decisions a reader may question:
// - The arming press also chops when the button's click runs before this
//   script's Update in the same frame (the engine handles UI input first);
//   a press while unarmed does nothing.
// - After the fifth piece `cutIt` no longer arms the knife.
// - A missing piece or controller is skipped with a warning.
#pragma once

#include "platform/script.h"

class aloverScript : public sl::Script {
public:
    static void describe(sl::ClassBuilder<aloverScript>& c);

    sl::Ref<sl::GameObject> knife3, objP, knifeBtn, aloveraBase;
    float knifeVal = 0;                 // the knife's step along its local y per chop
    sl::Ref<sl::GameObject> newScene;   // the cosmetic controller's object
    bool cutalovera = false;            // a chop may start
    int objVal = 0;                     // pieces chopped off

    static constexpr int kPieces = 5;

    void Start() override;
    void Update() override;
    void cutIt();
    void stopIt();
    void reactive();
};
