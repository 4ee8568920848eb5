// The gold activity played as a child plays it, through the input layer:
// choose a colour, then each item's own gestures (taps, holds on pieces,
// held buttons, drags), then the stirring. Shared by the gold play-throughs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/activities/gold/goldScene.h"
#include "platform/camera/camera.h"
#include "platform/harness/play.h"
#include "tests/support/play_steps.h"

namespace sl::test {

// The variant roots, colour 1 first.
inline const char* const kGoldRoots[] = {"goldScene", "blueScene", "greenScene", "pinkScene",
                                         "purpleScene"};

class GoldPlay {
public:
    GoldPlay(std::unique_ptr<Play> play, int colour) : play(std::move(play)), colour(colour) {}

    static GoldPlay open(float step, int colour) {
        PlayOptions options;
        options.fixedStep = step;
        auto play = Play::startScene("kremble slime GOLD", std::move(options));
        play->frames(2);
        play->click("GoldColor" + std::to_string(colour));
        play->frames(2);
        return GoldPlay(std::move(play), colour);
    }

    goldScene& controller() {
        return *play->object(kGoldRoots[colour - 1]).getComponent<goldScene>();
    }
    std::string path(const std::string& inside) const {
        return std::string(kGoldRoots[colour - 1]) + "/" + inside;
    }

    // The item has come forward and opened; a tap on it first.
    void open(const char* item, double settle = 1.0) {
        play->tap(path(item));
        play->seconds(settle);
    }
    // Ends once the camera has come back and the items can be tapped again.
    void settle() { play->seconds(0.8); }

    // A finger rests a few frames on each piece in turn.
    void holdEach(const std::string& prefix, int first, int last) {
        for (int i = first; i <= last; ++i)
            if (play->find(path(prefix + std::to_string(i))))
                play->holdFrames(path(prefix + std::to_string(i)), 3);
    }

    void diamonds() {
        open("diamonds");
        holdEach("diamonds/diamondP/diamond", 1, 17);
        settle();
    }
    void blush() {
        open("blushon");
        play->tap(path("blushon/bloshanCap"));
        play->seconds(0.8);
        holdEach("blushon/blushP/blush", 1, 40);
        settle();
    }
    // Each wire stage is drawn down its rail through its six strips, a few
    // pixels a frame (less than a strip's height per physics step).
    void lipstick() {
        open("lipstick");
        for (int stage = 1; stage <= 4; ++stage)
            drawWire(stage);
        settle();
    }
    void drawWire(int stage) {
        const std::string wire = path("wire/wire" + std::to_string(stage));
        play->press(wire);
        play->moveFingerTo(play->fingerPosition(0) + Vec2{0, -260}, 1.2);
        play->release();
        play->frames(2);
    }
    // Three held cuts of the gold bar.
    void goldBar() {
        open("gold bar", 1.8);
        for (int cut = 0; cut < 3; ++cut)
            holdButton("wireBtn", 2.15);
        settle();
    }
    void lipBalm() {
        open("lip balm", 0.7);
        play->tap(path("lip balm/balmcover"));
        play->seconds(2.2);
        for (int cut = 0; cut < 2; ++cut)
            holdButton("knifeBtn", 2.15);
        settle();
    }
    void holdButton(const char* button, double seconds) {
        play->press(path(std::string("Canvas/") + button));
        play->seconds(seconds);
        play->release();
        play->frames(2);
    }
    void balls() {
        open("balls", 0.7);
        holdEach("balls/ball", 1, 12);
        play->seconds(0.5);
        settle();
    }
    void beads() {
        open("orbiz", 0.7);
        holdButton("orbeezBtn", 2.1);
        settle();
    }
    // The jelly handle is stirred about until the fold is done, three times.
    void jelly() {
        open("jellybox", 0.7);
        play->tap(path("jellybox/jellycover"));
        play->seconds(1.4);
        for (int drop = 0; drop < 3; ++drop) {
            play->press(path("jellybox/dragObj"));
            wiggle(1.6, 6);
            play->release();
            play->frames(2);
        }
        settle();
    }
    // The finger keeps moving in a small circle for `seconds`.
    void wiggle(double seconds, float radius) {
        const Vec2 centre = play->fingerPosition(0);
        const int frames = play->framesFor(seconds);
        for (int f = 1; f <= frames; ++f) {
            const float a = 0.5f * static_cast<float>(f);
            play->moveToPoint(centre + Vec2{radius * std::cos(a), radius * std::sin(a)});
        }
    }
    void bottle() {
        open("bottle", 0.7);
        play->holdFrames(path("bottle/bottlePump"), 102);
        settle();
    }
    // The powder box is turned back and forth, 12 pixels a frame.
    void powder() {
        open("facePowder", 0.7);
        play->tap(path("facePowder/powderCap"));
        play->seconds(0.6);
        turnPowder(400);
        settle();
    }
    void turnPowder(int frames) {
        play->press(path("facePowder/powderRotate"));
        for (int f = 0; f < frames; ++f) {
            const float dx = (f / 15) % 2 == 0 ? 12.0f : -12.0f;
            play->moveToPoint(play->fingerPosition(0) + Vec2{dx, 0});
        }
        play->release();
        play->frames(2);
    }
    // The tube's nozzle traces the dotted circle once and a bit.
    void tube() {
        open("tube", 1.0);
        traceCircle(1.1);
        settle();
    }
    void traceCircle(double turns) {
        GameObject& tube = play->object(path("tube1"));
        Camera& camera = *Camera::main();
        const Vec3 start = tube.transform().position();
        const Vec3 nozzleOffset = play->object(path("tube1/nozzle")).transform().position() - start;
        const Vec3 centre = play->object(path("pathDots")).transform().position();
        const float radius = 3.2f;
        // Where the finger goes for the tube to stand at `at`: the drag
        // keeps the tube at its screen depth and then pins its height, so
        // the finger aims at the point of that depth plane above `at`.
        const Vec3 startScreen = camera.worldToScreenPoint(start);
        auto fingerFor = [&](Vec3 at) {
            const Vec3 forward = camera.transform().forward();
            const Vec3 eye = camera.transform().position();
            const float depth = startScreen.z;
            // Solve dot((at.x, y, at.z) - eye, forward) = depth for y.
            const float y = eye.y + ((at.x - eye.x) * forward.x + (at.z - eye.z) * forward.z - depth) /
                                        -forward.y;
            const Vec3 s = camera.worldToScreenPoint({at.x, y, at.z});
            return Vec2{s.x, s.y};
        };
        play->pressAt(fingerFor(start));
        const Vec3 first = centre + Vec3{radius, 0, 0} - nozzleOffset;
        play->moveFingerTo(fingerFor(Vec3{first.x, start.y, first.z}), 0.5);
        const int frames = play->framesFor(4.0 * turns);
        for (int f = 1; f <= frames; ++f) {
            const float a = 6.2831853f * static_cast<float>(turns) * f / frames;
            const Vec3 nozzleAt = centre + Vec3{radius * std::cos(a), 0, radius * std::sin(a)};
            play->moveToPoint(fingerFor(nozzleAt - nozzleOffset + Vec3{0, start.y - nozzleAt.y, 0}));
        }
        play->release();
        play->frames(2);
    }
    // The stirring begins with the first touch after the camera moved in:
    // a tap, when the last item ended with the finger already up.
    void readyToStir() {
        if (controller().countItems == 13)
            play->tapAt({360, 500});
        play->seconds(1.0);  // the camera closes in
    }
    // Frames in which the stirrer moves: the landing finger's frame is the
    // first (the stirrer jumps to it), then one each frame it moves.
    void stir(int movingFrames) {
        for (int f = 0; f < movingFrames; ++f) {
            ++stirFrame_;
            const Vec2 at{360.0f + 40.0f * std::sin(0.3f * stirFrame_),
                          600.0f + 40.0f * std::cos(0.3f * stirFrame_)};
            if (play->fingerDown(0))
                play->moveToPoint(at);
            else
                play->pressAt(at);
        }
    }
    // The finger stays still for that many frames.
    void stirStill(int frames) { play->frames(frames); }

    using Item = void (GoldPlay::*)();
    static const std::vector<std::pair<const char*, Item>>& items() {
        static const std::vector<std::pair<const char*, Item>> all = {
            {"diamonds", &GoldPlay::diamonds}, {"blush", &GoldPlay::blush},
            {"lipstick", &GoldPlay::lipstick}, {"gold bar", &GoldPlay::goldBar},
            {"lip balm", &GoldPlay::lipBalm},   {"balls", &GoldPlay::balls},
            {"beads", &GoldPlay::beads},        {"jelly", &GoldPlay::jelly},
            {"bottle", &GoldPlay::bottle},      {"powder", &GoldPlay::powder},
            {"tube", &GoldPlay::tube},
        };
        return all;
    }

    std::unique_ptr<Play> play;
    int colour;

private:
    int stirFrame_ = 0;
};

}  // namespace sl::test
