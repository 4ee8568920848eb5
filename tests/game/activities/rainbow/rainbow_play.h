// The rainbow slime scene played as a child plays it: each step's taps,
// holds and button presses through the input layer, with a little waiting
// for the tweens between them. Shared by the play-through tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/activities/rainbow/rainbowScene.h"
#include "platform/harness/play.h"
#include "tests/support/play_steps.h"

namespace sl::test {

class RainbowPlay : public SteppedTest {
protected:
    std::unique_ptr<Play> play;

    // The game from build index 0, then the rainbow scene (as the selection
    // screen would load it).
    void open() {
        resetAllClassWide();
        play = Play::startGame(playOptions());
        play->loadScene("rainbow kremble slime");
        play->frames(1);
    }
    rainbowScene& scene() { return *play->object("rainbowScene").getComponent<rainbowScene>(); }

    // Runs frames until `done` holds; false after `limit` seconds.
    bool runUntil(const std::function<bool()>& done, double limit = 15) {
        for (double t = 0; t <= limit; t += step()) {
            if (done())
                return true;
            play->frames(1);
        }
        return done();
    }
    bool shown(const char* name) { return play->find(name) != nullptr; }
    // A step is over when the camera has come back and counted it.
    void expectStepCounted(int before) {
        EXPECT_TRUE(runUntil([&] { return scene().countObj > before; })) << "the step never ended";
        EXPECT_EQ(scene().countObj, before + 1);
    }
    // A press anywhere in the middle of the screen, held for `seconds`.
    void holdScreen(double seconds) {
        play->pressAt({360, 700});
        play->seconds(seconds);
        play->release();
    }

    void beadBottle(int n) {
        const std::string bottle = "beadBottle" + std::to_string(n);
        play->tap(bottle);
        play->seconds(1.1);
        play->tap(bottle + "/beadCap" + std::to_string(n));
        play->seconds(1);
        play->pressAt({360, 700});
        EXPECT_TRUE(runUntil([&] { return scene().count1 >= 40; }, 8));
        play->release();
    }
    void paintBottle(int n) {
        const std::string bottle = "PaintBottles/paint" + std::to_string(n);
        play->tap(bottle);
        play->seconds(1.1);
        play->tap(bottle + "/pcap" + std::to_string(n));
        play->seconds(1);
        holdScreen(5.3);
        ASSERT_TRUE(runUntil([&] { return shown("Next"); }, 1));
        play->click("Next");
    }
    void lipstick(int n) {
        const std::string lipstick = "Lipsticks/lipstick" + std::to_string(n);
        play->tap(lipstick);
        play->seconds(1.4);
        play->tap(lipstick + "/pcap" + std::to_string(n));
        play->seconds(0.5);
        play->press("lighter");
        EXPECT_TRUE(runUntil([&] { return bool(rainbowScene::lighterComplete); }, 10))
            << "the flame never melted the lipstick";
        play->release();
    }
    void scissorsAndCream() {
        play->tap("tool1");
        ASSERT_TRUE(runUntil([&] { return shown("scissorBtn"); }, 3));
        play->click("scissorBtn");
        ASSERT_TRUE(runUntil([&] { return shown("creamBtn"); }, 8));
        play->press("creamBtn");
        EXPECT_TRUE(runUntil([&] { return !shown("creamBtn"); }, 10));
        play->release();
    }
    void mirror() {
        play->tap("tool2");
        play->seconds(1.1);
        for (int i = 1; i <= 36 && scene().mirrorVal < 32; ++i) {
            GameObject* piece = play->find("mirror" + std::to_string(i));
            if (piece && piece->compareTag("mirror")) {
                play->tap(piece->name());
                play->seconds(0.1);
            }
        }
    }
    void lipBalm() {
        play->tap("tool3");
        for (int cut = 0; cut < 6; ++cut) {
            ASSERT_TRUE(runUntil([&] { return shown("arrowBtn"); }, 4)) << "cut " << cut;
            play->click("arrowBtn");
            play->frames(1);
        }
    }
    void sandPack() {
        play->tap("tool4");
        ASSERT_TRUE(runUntil([&] { return shown("knifeBtn"); }, 3));
        play->click("knifeBtn");
    }
    // Runs step k of the seven (0 bead, 1 paint, 2 lipstick, 3..6 tools).
    void playStep(int k, int number) {
        const int before = scene().countObj;
        switch (k) {
            case 0: beadBottle(number); break;
            case 1: paintBottle(number); break;
            case 2: lipstick(number); break;
            case 3: scissorsAndCream(); break;
            case 4: mirror(); break;
            case 5: lipBalm(); break;
            default: sandPack(); break;
        }
        expectStepCounted(before);
        play->seconds(0.1);
    }
};

}  // namespace sl::test
