// The colour-mixing puzzle: the level shows a target colour and a few
// paint buttons; the child picks two colours, paints them onto the slime
// and kneads it until they blend. Four seconds into the blend the pair is
// judged: a tick (the next level, with confetti) or a cross (replay).
//
// Per frame while a colour is chosen: a finger on "slime" counts kneading
// frames once a pair is chosen; from 50 on the paints blend, the brush
// moving to the pair's midpoint and the fill bar to full at `speed` per
// second; the first blending frame of a press starts the check. Lifting
// the finger cancels a check that has not judged yet.
//
// Decisions a reader may question:
// - A stored level past the table ("MixColors" from another build) starts
//   level 0; an empty table logs and lays out nothing.
// - A level's button index outside `Buttons` logs, and that button stays
//   hidden.
// - The blend colour (`color3`) is set to the pair's midpoint as soon as a
//   pair is chosen, so a third colour picked before any kneading carries a
//   real colour, not an unset one.
// - Until the slime is first touched, a second colour replaces the first.
#pragma once

#include <string>

#include "game/activities/colour_mixing/Levels.h"
#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/ui/graphic.h"

class MousePainter2;

class SlimeColorMixing : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SlimeColorMixing>& c);

    // Scene data.
    sl::Ref<sl::Image> tick, cross, fillBar;
    sl::Ref<MousePainter2> painter;
    sl::Ref<sl::GameObject> ColorPanel;
    sl::List<sl::Ref<sl::GameObject>> Buttons;  // each: Button, Image (its paint), ColorName
    float speed = 0.5f;                         // blend per second
    sl::Ref<sl::AudioSource> slimeSound, tickSfx, crossSfx;
    sl::List<Levels> levels;
    sl::Ref<sl::Image> finalImage;
    sl::Ref<sl::GameObject> Tick, ReplayButton, ConfettiFx;

    // State.
    sl::Color color1, color2, color3;
    bool canMixColor = false;  // a pair is chosen: kneading counts
    bool colorMix = false;     // kneaded long enough to blend
    int counter = 0;           // 0 nothing painted yet, 1 first paint on, 2+ a pair chosen
    bool isSelected = false;   // a colour is chosen
    int count = 0;             // kneading frames since the last choice
    int levelCounter = 0;
    std::string col1, col2;
    bool canCheck = true;
    bool isDone = false;

    void Start() override;
    void Update() override;

    void SetLevel();
    void ColorButtonClicked(int index);
    void CheckButton(sl::GameObject* button);
    void OnTickButtonClicked();
    void OnReplayButtonClicked();
    sl::Routine Check();
    sl::Routine SceneComplete();

private:
    void setBrushColor(sl::Color c);
    sl::Color brushColor() const;
    const Levels* currentLevel() const;
    void showButton(int index, const char* role);
};
