// Classic scene 5: the child picks one of two palettes, fills twelve slots
// with colours that jump into place one at a time, then splashes the slots
// one by one for coins: activity 1 taps a slot (change_sp.click_item, one
// coin by a flying coin), activity 2 squashes its button (scale_down /
// scale_up from the button's event trigger; a squash below 0.3 of the
// height splashes it for one coin at once and one flying coin). After the
// twelfth splash the end buttons come.
//
// Decisions a reader may question:
// - Squash button i is the object "btn1 (i)"; its first child is slot i
//   (`color_obj[i]`), which sits nearer the camera so a tap in activity 1
//   reaches the slot, and has its own collider since activity 2 switches
//   the slot's off.
// - A splash wobbles the slot only when the squash button carries a
//   SpriteJelly and the slot has one to switch.
// - `splash` is shared by both palettes, by colour number.
#pragma once

#include <memory>
#include <string>

#include "game/shell/coin_display.h"
#include "platform/script.h"

namespace sl {
class TextMesh;
}

class scene5_s : public sl::Script, public CoinDisplay {
public:
    static void describe(sl::ClassBuilder<scene5_s>& c);

    sl::List<sl::Ref<sl::GameObject>> color_obj;  // the twelve slots
    sl::List<sl::Ref<sl::GameObject>> btns;       // end buttons; the first three are shown
    sl::Ref<sl::GameObject> jumpobj;              // template of the jumping colour
    sl::Ref<sl::GameObject> panel, panel2, btn1, btn2, ind, coin;
    sl::List<sl::Vec3> obj_pos;
    sl::List<std::shared_ptr<sl::Sprite>> clr1_sp, clr2_sp, splash;
    sl::Ref<sl::TextMesh> mynum;

    int count_val = 0;  // slots filled; 13 once all are
    int color_val = 0;
    int order = 20;
    bool create = true;  // no colour in flight
    bool change_sp1 = false;  // a squash is held
    int val = 0;              // number of the squashed button, from 1
    sl::Vec3 position;
    sl::Ref<sl::GameObject> myobj;

    void Start() override;
    void Update() override;
    void showCoins() override;

    void select_one(int one);
    void select_color(int clr);
    void do_false();
    void scale_down(int one);
    void scale_up(int one1);
    void create_one();
    void click_home();
    void click_repaly();
    void click_back();
    void click_rate();

    static std::string squashButtonName(int i) { return "btn1 (" + std::to_string(i) + ")"; }

private:
    void allSlotsFilled();
    void splashHeldSlot();
    void setTriggersEnabled(bool on);
};
