// The gold jelly pack, folded by dragging its handle (`dragObj`): while
// the drag moves, the fold of the current piece (`jelly[countJelly]`,
// blend shape 0) grows by 5 every 0.2 s, faster the longer the finger
// keeps moving; a release once it is folded past 100 drops it. The first
// piece is the pack's film, which leaves the scene; the others fall into
// the bowl (`objP`). Three drops end the item (the controller watches
// `countJelly`).
//
// Decisions a reader may question:
// - Every moving frame schedules one more repeating fold, and a still
//   frame cancels them all: the fold speeds up while the finger moves.
// - A release before the fold is done drops nothing and keeps the fold
//   for the next drag.
// - Past the end of `jelly` a drag folds and drops nothing (the handle
//   sits in the jelly box and leaves with it, but a late drag is harmless).
// - The film goes under "goldScene" or "blueScene" when they exist (the
//   latter wins), and moves out of view either way.
#pragma once

#include "game/tools/TouchDrag.h"
#include "platform/audio/audio_source.h"

class drag_jelly : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_jelly>& c);

    static inline sl::ClassWide<int> countJelly{"drag_jelly.countJelly", 0};

    sl::Vec3 old_pos;  // the handle's rest place (local)
    float xVal = 0;    // fold of the current piece, 0..105
    float speed = 0;   // set at start, never read
    sl::List<sl::Ref<sl::GameObject>> jelly;  // the film, then the pieces
    bool dropIt = false;
    sl::Ref<sl::GameObject> objP;  // the bowl's content
    sl::Ref<sl::GameObject> ind1;  // the hint at the handle
    sl::Ref<sl::AudioSource> foldingS;

    void Awake() override;
    void playBlind();

protected:
    void onDrag() override;
    void onRelease() override;

private:
    void dropCurrent();
};
