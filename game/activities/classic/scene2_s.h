// The controller of classic scenes 2 and 3 (on "scene2_s" in scene 2, on
// "scene3_s" in scene 3). Scene 2: pick a colour, the camera zooms in, draw
// cream with the colour tool (DragDrop2D, ended by CreamDrawingGoal calling
// move_color). Scene 3: pick a lipstick colour and cut five slices with the
// knife (move_lipstick, one per cut). Both: slide three tube pieces into
// place and stir with the mixing tool (Drag), earn five coins, pick
// poking (each tap leaves a mark) or stretching, and leave with the end
// buttons.
//
// Decisions a reader may question:
// - The zoom changes by a fixed amount per frame, so the zooms take a
//   number of frames, not seconds (18, 124 and 83 frames from a zoom of 1).
// - Per-colour lists hold colour c at index c - 1.
// - stop_jelly does nothing while no mark was made here: the poking and
//   drinking scenes start it from their poke script with no mark of ours.
// - The same controller serves a bare coin display ("scene1_s",
//   "Pudlock1"): every reference but `mynum` and the buttons may be empty
//   there, as long as the steps that need them are never reached.
#pragma once

#include <memory>
#include <string>

#include "game/shell/coin_display.h"
#include "platform/script.h"

namespace sl {
class Camera2D;
class LineRenderer;
class Material;
class ParticleSystem;
class Text;
}  // namespace sl

class scene2_s : public sl::Script, public CoinDisplay {
public:
    static void describe(sl::ClassBuilder<scene2_s>& c);

    template <class T>
    using Pictures = sl::List<std::shared_ptr<T>>;
    using Objects = sl::List<sl::Ref<sl::GameObject>>;

    sl::Ref<sl::GameObject> clrobj, panel, panel2;
    sl::Ref<sl::Camera2D> cam;
    sl::Ref<sl::GameObject> tool_p;
    sl::Ref<sl::ParticleSystem> part;
    sl::Ref<sl::GameObject> ind, color2, slime, pok_obj, jello_player, btn1, act_2;
    sl::Ref<sl::LineRenderer> line;
    sl::Ref<sl::GameObject> knife, BG, coin;
    Pictures<sl::Sprite> clrsp, drop_sp, clr_mix, lip_st_clrs, slime_clr;
    Pictures<sl::Material> partsp, stretch_sp;
    sl::List<std::string> jello_sp;  // texture paths
    Objects stick_obj, st_clrs, btns;
    sl::List<sl::Vec3> stick_pos, knife_pos;
    sl::Ref<sl::Text> mynum;

    bool zoom_cam = false, zoom2 = false, zoom3 = false, poking = false, stretch = false;
    int slime_color = 1;
    int count = 7;  // sorting order of the next poke mark
    int activity = 0;
    int count_stick = 0;
    int clr3 = 0;
    sl::Vec3 position;
    sl::Ref<sl::GameObject> myobj;  // the last poke mark

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void showCoins() override;

    void select_color(int clr);
    void move_color();
    void select_color_lipstick(int clr_stk);
    void select_activity(int activ);
    void create_one();
    void active_jelly();
    void disable_jelly();
    void click_home();
    void click_back();
    void click_repaly();
    void click_rate();

    sl::Routine move_cam1();
    sl::Routine move_cam2();
    sl::Routine active_btn();
    sl::Routine move_lipstick();
    sl::Routine enable_btn();
    sl::Routine create_coin();
    sl::Routine stop_jelly();

private:
    void zoomStep();
    void poke();
    void slowTheJelly();
    void showFirstTube();
    void showEndButtons(bool shown);
};
