// The racket scene's controller (on "racket_scene"): the player slides the
// racket down onto the slime, taps the stick button, then pulls the racket
// up; the slime stretches, its colour piece plays "move2", and high enough
// the slime drops off and the scene starts again. The slime and its colour
// piece take the colour carried in from the activity that made it.
//
// Decisions a reader may question:
// - A press on the racket always marks it held, but arms the pull only
//   while the sticking part (slime2) hangs under the racket and neither the
//   pull nor the drop has begun, so pulling before the stick only moves the
//   racket, and the drop starts at most once.
// - Entry colours test "goldVal" first, then "unicornval", then the plain
//   colour. An out-of-range colour number keeps the scene's materials with
//   one warning and shows no piece; the plain rule with nothing chosen (0)
//   stores "color_val" 0 and shows myobj[4], the piece the pull uses for 0.
// - The colour buttons (1..5) write "color_val" and show only plain
//   pieces; after a gold, galaxy, rainbow or DIY entry that entry's piece
//   stays shown and is still the one the pull plays, because the pull
//   picks by "goldVal" and "unicornval" before "color_val". A button number
//   outside 1..5 does nothing.
// - The colour panel also holds the stick button, so sticking hides both
//   and the colours change only before the stick.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/visual/material.h"

class racket_scene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<racket_scene>& c);

    sl::Ref<sl::GameObject> racket;
    sl::Ref<sl::GameObject> slime1, slime2;
    sl::Ref<sl::GameObject> panel;
    sl::Ref<sl::GameObject> ind1, ind2, ind3;
    sl::List<sl::Ref<sl::GameObject>> myobj;   // 0..5 plain 1..6, 6..8 spares, 9..13 gold 1..5
    sl::List<sl::Ref<sl::GameObject>> galaxy;  // by cosmetic colour
    sl::Ref<sl::GameObject> rainbow1, DIY;
    sl::List<std::shared_ptr<sl::Material>> mat_obj1;
    sl::List<std::shared_ptr<sl::Material>> goldMat;
    sl::List<std::shared_ptr<sl::Material>> glaxy;
    sl::List<std::shared_ptr<sl::Material>> rainbow;  // slime1's, slime2's
    bool move_racket = false;
    bool drag_slime = false;
    bool stop_drag = false;
    bool play_s = true;
    int obj_val = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void click_racket();
    void racket_up();
    void change_parent();
    void change_color(int clr);

    static constexpr float kPullStartY = 1.5f;
    static constexpr float kStretchSoundY = 2.0f;
    static constexpr float kDropY = 13.25f;

private:
    void colourOnEntry();
    // The colour piece the entry rules show and the pull animates.
    sl::GameObject* entryPiece() const;
    void setBoth(const std::shared_ptr<sl::Material>& m1, const std::shared_ptr<sl::Material>& m2);
    bool slimeStuck() const;
    sl::Routine drop();
    bool dropStarted_ = false;
};
