// Classic scene 4: the child picks a colour, the camera zooms in, and
// every tap on the play area drops a slime blob of that colour and pays a
// coin at once; after five blobs the end buttons come, and taps go on
// paying.
//
// Decisions a reader may question:
// - The zoom grows by 0.01 a frame (217 frames from 1 to 3.16); taps before
//   it ends do nothing.
// - Taps on the end buttons also drop blobs, as any tap does.
// - Replay reloads the scene and, only when an object "scene3_s" exists,
//   clears the blobs first: the scene was made that way.
#pragma once

#include <memory>

#include "game/shell/coin_display.h"
#include "platform/script.h"

namespace sl {
class Camera2D;
class Text;
}  // namespace sl

class scene4_s : public sl::Script, public CoinDisplay {
public:
    static void describe(sl::ClassBuilder<scene4_s>& c);

    sl::Ref<sl::GameObject> s_color;
    sl::Ref<sl::Camera2D> cam;
    sl::Ref<sl::GameObject> panel;
    sl::List<std::shared_ptr<sl::Sprite>> colorsp;
    sl::List<sl::Ref<sl::GameObject>> slime_obj;  // blob templates, one per colour
    sl::List<sl::Ref<sl::GameObject>> btns;
    sl::Ref<sl::Text> mynum;

    bool zoom2 = false, zoom3 = false, poking = false;
    int slime_color = 0;
    int count = 0;  // blobs dropped
    sl::Vec3 position;
    sl::Ref<sl::GameObject> myobj;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void showCoins() override;

    void select_color(int clr);
    void click_home();
    void click_repaly();
    void click_back();
    void click_rate();

private:
    void dropBlob();
    void leave();
};
