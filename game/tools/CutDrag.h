// The cut drags, one family: drag_knife2 (a knife that cuts through an item
// as it is dragged away from where it started) and drag_alovera (the peel
// of the aloe leaf). While dragged, the cut weight `blendVal` is 30 times
// the straight-line distance from the start, shown as blend shape 0 of
// `base1`; the cut sound "cutS" plays on frames the tool moved and stops on
// frames it stood still. Once the weight reaches the script's threshold
// (85 for the knife, 55 for the peel) the cut finishes, once (`stopIt`).
//
// Decisions a reader may question:
// - "Moved" is the transform's change flag, read and cleared by this script
//   each dragged frame: a finger resting on the screen writes the same
//   position and leaves the flag clear, so the sound stops.
// - The weight follows the distance, not the path: dragging back lowers it
//   until the threshold has been reached once.
// - `blendVal` is class-wide, one per script class, reset when a script of
//   the class starts.
#pragma once

#include "game/tools/TouchDrag.h"
#include "platform/core/class_wide.h"

class CutDrag : public TouchDrag {
public:
    sl::Vec3 startPos;  // own world position when the script started
    bool stopIt = true;  // the cut has not finished yet
    sl::Ref<sl::GameObject> base1;  // shows the cut as its blend shape 0
    sl::Ref<sl::GameObject> ind4;   // a hint marker

    void Start() override;

protected:
    CutDrag(sl::ClassWide<float>& blendVal, float finishAt)
        : blendVal_(blendVal), finishAt_(finishAt) {}
    template <class T>
    static void describeCut(sl::ClassBuilder<T>& c) {
        c.template inherit<TouchDrag>();
        c.field("startPos", &CutDrag::startPos);
        c.field("stopIt", &CutDrag::stopIt);
        c.field("base1", &CutDrag::base1);
        c.field("ind4", &CutDrag::ind4);
    }

    void onDrag() override;
    void everyFrame() override;
    // The cut's own ending, run once when the weight reaches the threshold.
    virtual void finishCut() = 0;
    // base1's blend shape 0, if base1 is set and skinned.
    void setCutWeight(float weight);

private:
    sl::ClassWide<float>& blendVal_;
    float finishAt_;
};

class drag_knife2 : public CutDrag {
public:
    static void describe(sl::ClassBuilder<drag_knife2>& c);
    static inline sl::ClassWide<float> blendVal{"drag_knife2.blendVal", 0};
    sl::Ref<sl::GameObject> base2Obj;  // the cut version, optional
    drag_knife2() : CutDrag(blendVal, 85) {}

protected:
    void onRelease() override;
    void finishCut() override;
};

class drag_alovera : public CutDrag {
public:
    static void describe(sl::ClassBuilder<drag_alovera>& c);
    static inline sl::ClassWide<float> blendVal{"drag_alovera.blendVal", 0};
    sl::Ref<sl::GameObject> knife3;    // the chopping knife
    sl::Ref<sl::GameObject> knifeBtn;  // its button
    drag_alovera() : CutDrag(blendVal, 55) {}

protected:
    void onRelease() override;
    void finishCut() override;
};
