// The slime pressing machine (on "MainScript"): three slime pieces in a
// row. Holding the press button turns the piece's handle and grows the
// piece's children by 0.005 a held frame until the first child's x scale
// reaches objVal; then the pressed piece and its knife come out and the cut
// button replaces the press button. Holding the cut button plays the knife
// and the cut; the knife clip's end event (animComplete.ResetAnim) moves on
// to the next piece.
//
// Decisions a reader may question:
// - The growth is counted per held frame (float32), so from x scale 0.8 the
//   piece is flat on the 44th held frame at any frame rate, and takes
//   longer in seconds at 30 frames a second.
// - "Held" is mouse button 0, which the first finger drives; the buttons'
//   press and release switch the machine on and off.
// - slimeVal is class-wide, since the knife's reset advances it; every list
//   entry it picks is range-checked: a missing entry logs a warning and
//   skips that step (a press with no piece stops pressing).
// - The press button is hidden while held when the piece is flat, so it
//   gets no release: the flat piece itself switches pressing off.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

class pressScript : public sl::Script {
public:
    static void describe(sl::ClassBuilder<pressScript>& c);

    // Scene data.
    sl::Ref<sl::GameObject> pressBtn, cutBtn;
    sl::List<sl::Ref<sl::GameObject>> slimeP;  // pieces to press; their children grow
    sl::List<sl::Ref<sl::GameObject>> knife;   // one per piece, and knife[3] for the end
    sl::List<sl::Ref<sl::GameObject>> slime2;  // the pressed pieces, with the cut animator
    sl::List<sl::Ref<sl::GameObject>> handle;  // with the looping preset "rotate1"
    sl::Ref<sl::AudioSource> press_S, slimeCut;

    // State.
    bool scaleIt = false;
    int countVal = 0;               // pieces pressed flat
    float objVal = 1.018638f;       // the x scale of a flat piece
    static inline sl::ClassWide<int> slimeVal{"pressScript.slimeVal", 0};  // the piece, 0 to 2

    void Start() override;
    void Update() override;

    void pressIt();
    void stopIt();
    void cutSlime();
    void stopCut();

    // 20 medium-impact pulses, 0.2 s apart.
    sl::Routine playVibration();

private:
    void pressOneFrame();
    void pieceIsFlat(sl::GameObject& piece);
    void setCutAnimators(bool enabled);
    void startVibration();
};
