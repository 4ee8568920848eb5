// Play-throughs of the classic 2D scenes: a launch at build index 0 (so the
// persistent sound manager and advert facade exist, with the advert fakes),
// then the scene, played by finger as a child would. Helpers drag a piece
// for an exact number of moved frames, since the scenes count frames.
#pragma once

#include <string>
#include <string_view>

#include "game/activities/classic/Drag.h"
#include "platform/app/app_services.h"
#include "platform/visual/sprite_renderer.h"
#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {

class ClassicTest : public RelaunchTest {
protected:
    // Launches the game and opens the classic scene `scene` with `coins`.
    void open(std::string_view scene, int coins = 0) {
        launch();
        play->frames(1);
        play->prefs().setInt("coin_val", coins);
        play->loadScene(scene);
        play->frames(1);
    }

    // Presses `piece` and brings it onto `target` in one moved frame.
    void pickUpOnto(std::string_view piece, std::string_view target) {
        play->press(piece);
        play->moveTo(target);
        fingerAt_ = play->screenPointOf(target);
    }
    // Moves the held finger onto `target` in one frame.
    void moveOnto(std::string_view target) {
        play->moveTo(target);
        fingerAt_ = play->screenPointOf(target);
    }
    // Moves the held finger `frames` times, a few pixels to and fro, so
    // every one of those frames moves the piece.
    void wiggle(int frames) {
        for (int i = 0; i < frames; ++i) {
            fingerAt_.x += (wiggles_++ % 2 == 0) ? 6.0f : -6.0f;
            play->moveToPoint(fingerAt_);
        }
    }
    // A piece held over `target` for `moved` moved frames, the first one
    // being the move onto the target.
    void dragFrames(std::string_view piece, std::string_view target, int moved) {
        pickUpOnto(piece, target);
        wiggle(moved - 1);
    }

    // The steps of scenes 2 and 3 up to the activity choice, as a child
    // does them; waits that the scenes count in frames are frames here.
    void pickColour(int colour) {
        play->click("Colour" + std::to_string(colour));
        play->seconds(0.6);
        play->frames(18);    // the zoom counts frames
        play->seconds(0.9);  // then the tool slides in
    }
    void drawCream(int movedFrames = 90) {
        dragFrames("ToolParent", "clr_mix/white", movedFrames);
        play->release();
        play->seconds(1.2);  // the drawing ends once the tool is home
    }
    void slideTubes() {
        for (const char* piece : {"curv3", "curv4", "curv6"})
            play->dragBy(piece, {0, 300}, 0.3);
    }
    void mix() {
        dragFrames("item_d", "clr_mix/white", 101);
        play->release();
    }
    void chooseActivity(const char* button) {
        play->click(button);
        play->seconds(0.6);
        play->frames(124 + 83);  // the zooms in and out count frames
        play->frames(1);
    }
    void cutLipstick(int colour) {
        play->click("Lipstick" + std::to_string(colour));
        play->seconds(2.2);  // the stick and the knife come in
        for (int cut = 0; cut < 5; ++cut) {
            play->drag("knife", "CutLine", 0.3);
            play->seconds(4.7);  // the cut, then the next stick and the knife
        }
    }

    float alphaOf(std::string_view object) {
        return play->object(object).getComponent<SpriteRenderer>()->color.a;
    }
    bool hasDrag(std::string_view object) {
        Drag* drag = play->object(object).getComponent<Drag>();
        return drag && !drag->isRemoved();
    }
    Vec3 worldOf(std::string_view object) { return play->object(object).transform().position(); }
    RecordingAppServices& services() {
        return static_cast<RecordingAppServices&>(engine->services());
    }
    int coins() { return play->prefs().getInt("coin_val"); }

private:
    Vec2 fingerAt_{};
    int wiggles_ = 0;
};

}  // namespace sl::test
