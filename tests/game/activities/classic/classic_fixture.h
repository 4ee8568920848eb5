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
