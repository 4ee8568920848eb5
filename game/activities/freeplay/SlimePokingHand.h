// Five-finger poking, played in levels. Each tap sends the cartoon hand
// to the next of five spots along the long slime and presses it in; the
// slime's one row of finger dents (blend shape 0 of "SlimePoking") deepens
// a step at a time: 0..20, 21..40, 41..60, 61..70, 71..81. After the fifth
// lift the slime slowly recovers (80 down to 0) and the scene loads itself
// again as the next level ("SlimePokLevel" rises on every start).
//
// Decisions a reader may question:
// - A tap is the primary pointer going down anywhere, UI taps included
//   (home starts a poke too); a second finger landing while the first is
//   held is no primary press. Taps while a poke runs are dropped, not
//   queued.
// - The lift clears isPressingActive when the hand arrives, in the tween
//   phase after this frame's Update, so a tap in the frame the lift ends is
//   dropped and one a frame later pokes.
// - The press tween runs for handMove seconds and may still run when the
//   lift starts (handMove near 1 on rows 4 and 5); the lift is the newer
//   tween and wins, as it should.
// - Waits cost whole frames: the recovery's 81 waits of 0.01 s take 81
//   frames at 1/30 and 1/60 s, 162 at 1/120 s.
// - The entry colour tests "goldVal" first, then "unicornval"; a colour
//   number outside its list keeps the scene's material with one warning.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/ui/graphic.h"
#include "platform/visual/material.h"

class SlimePokingHand : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SlimePokingHand>& c);

    bool isPressingActive = false;
    int clickNumber = 0;
    sl::Ref<sl::Text> leveltext;  // optional
    sl::Ref<sl::GameObject> Hand;
    sl::Ref<sl::GameObject> SlimePoking;
    sl::List<std::shared_ptr<sl::Material>> goldMat;
    sl::List<std::shared_ptr<sl::Material>> unicorn;
    sl::List<std::shared_ptr<sl::Material>> glaxy;
    std::shared_ptr<sl::Material> rainbow;
    sl::List<sl::Color> colorList;
    float handMove = 0.6f;   // seconds of the press move; drawn at start
    float spotBlend = 0.03f;  // seconds between dent steps; drawn at start

    void Start() override;
    void Update() override;
    void click_home();

    struct Poke {
        sl::Vec3 hover, press;
        int firstWeight, lastWeight;
    };
    static const Poke kPokes[5];
    static constexpr sl::Vec3 kRaised{-0.5f, 8.5f, -18.6f};

private:
    void colourSlime();
    void startPoke();
    sl::Routine pressRoutine(int poke);
    sl::Routine recover();
    void setDent(float weight);
};
