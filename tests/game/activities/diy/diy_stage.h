// Playing "DIYslime" as a child does: the game is launched at build index
// 0 (the persistent sound manager, the back key), the DIY scene is
// entered, a table is chosen and eight items are picked; each item is then
// used through the input layer only: taps on the caps and lids, holds on
// the big buttons, drags of the needle, the cream tube and the spray. The
// tools are steered the way a child steers them, by watching where the
// tool is and moving the finger a little towards where it should be.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/activities/diy/DiyScene.h"
#include "game/tools/NeedleCollider.h"
#include "platform/physics/collider.h"
#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {

class DiyStage : public RelaunchTest {
protected:
    // The game started at build index 0, then the DIY scene.
    void enterDiy() {
        launch();
        play->frames(1);
        ASSERT_TRUE(engine->scenes().loadNow("DIYslime"));
        play->frames(1);
    }
    // The game started at build index 0, the selection screen, its DIY tile.
    void enterDiyFromTheSelectionScreen() {
        launch();
        play->frames(1);
        ASSERT_TRUE(engine->scenes().loadNow("selection_scene"));
        play->seconds(2.5);
        play->click("Act12");
        ASSERT_TRUE(runUntilScene("DIYslime", 10)) << "stuck on " << play->activeScene();
        play->frames(1);
    }

    DiyScene& diy() { return *play->object("DiyScript").getComponent<DiyScene>(); }
    bool colliderOn(std::string_view object) {
        GameObject* o = play->find(object);
        Collider* c = o ? o->getComponent<Collider>() : nullptr;
        return c && c->enabled();
    }
    // Runs frames until the condition holds; false after `limit` seconds.
    bool until(const std::function<bool()>& condition, double limit = 5) {
        for (int i = 0, n = play->framesFor(limit); i < n; ++i) {
            if (condition())
                return true;
            play->frames(1);
        }
        return condition();
    }
    bool untilShown(std::string_view object, double limit = 5) {
        return until([&] { return play->find(object) != nullptr; }, limit);
    }
    // Its collider is on and it has come to rest where the child sees it.
    bool untilTappable(std::string_view object, double limit = 5) {
        Vec3 last{1e9f, 0, 0};
        return until(
            [&] {
                GameObject* o = play->find(object);
                if (!o)
                    return false;
                Vec3 now = o->transform().position();
                bool still = length(now - last) < 1e-5f;
                last = now;
                return still && colliderOn(object);
            },
            limit);
    }

    void chooseTableAndItems(int table, const std::vector<int>& picks) {
        play->click("bgButton" + std::to_string(table));
        for (int n : picks)
            play->click("pick" + std::to_string(n));
    }

    // Moves the held finger a few pixels a frame until `tool` stands over
    // world (x, z). On screen world z runs to the right and world x down.
    bool steer(GameObject& tool, float x, float z, float within = 0.02f) {
        for (int i = 0, n = play->framesFor(4); i < n; ++i) {
            Vec3 p = tool.transform().position();
            float ez = z - p.z, ex = x - p.x;
            if (std::abs(ez) < within && std::abs(ex) < within)
                return true;
            Vec2 f = play->fingerPosition(0);
            play->moveToPoint({f.x + std::clamp(ez * 150.0f, -6.0f, 6.0f),
                               f.y + std::clamp(-ex * 150.0f, -6.0f, 6.0f)});
        }
        return false;
    }

    // One item used from the table to its return, as the child does it.
    void useItem(int n) {
        SCOPED_TRACE("item " + std::to_string(n));
        const std::string item = "item" + std::to_string(n);
        const int before = diy().count_all;
        ASSERT_TRUE(untilTappable(item)) << "the table is ready";
        play->tap(item);
        switch (n) {
        case 1:
            ASSERT_TRUE(untilTappable("item1/mask"));
            play->tap("item1/mask");
            break;
        case 2:
            for (int bar = 0; bar < 2; ++bar) {
                ASSERT_TRUE(untilShown("wireBtn"));
                play->press("wireBtn");
                play->seconds(2.1);
                play->release();
            }
            break;
        case 3:
            spreadCream();
            break;
        case 4:
            twistAndSqueezeLipstick();
            break;
        case 5:
            pokeEveryBlusherPiece();
            break;
        case 6:
            // The bottle pours while held over the bowl, once its drag is
            // on (a second after it arrives).
            play->seconds(1.8);
            play->press(item + "/bottle6");
            play->seconds(5.6);
            play->release();
            break;
        case 7:
            ASSERT_TRUE(untilTappable("fluidCap"));
            play->tap("fluidCap");
            break;
        case 8:
            ASSERT_TRUE(untilTappable("uniCoverBtn"));
            play->tap("uniCoverBtn");
            break;
        case 9:
            ASSERT_TRUE(untilTappable("nailP"));
            play->tap("nailP");
            play->seconds(0.5);
            play->drag("slime without anim", "bowl", 1.5);
            break;
        case 10:
            ASSERT_TRUE(untilTappable("lipbalmBtn"));
            play->tap("lipbalmBtn");
            ASSERT_TRUE(untilShown("btnblendBalm"));
            play->press("btnblendBalm");
            play->frames(55);
            play->release();
            ASSERT_TRUE(untilTappable("balmStick"));
            play->tap("balmStick");
            break;
        case 11:
            ASSERT_TRUE(untilTappable("capBlushon2"));
            play->tap("capBlushon2");
            ASSERT_TRUE(untilShown("scraperBtn"));
            play->press("scraperBtn");
            play->frames(440);
            play->release();
            break;
        case 12:
            ASSERT_TRUE(untilTappable("pop2Btn"));
            play->tap("pop2Btn");
            play->seconds(1.2);  // the board turns its bubbles up
            for (int b = 1; b <= 16; ++b)
                play->tap("pop" + std::to_string(b));
            break;
        case 13:
        case 14: {
            const std::string button = n == 13 ? "blushin3Btn" : "blushin4Btn";
            ASSERT_TRUE(untilTappable(button));
            play->tap(button);
            ASSERT_TRUE(untilShown("blendBtn"));
            play->press("blendBtn");
            play->frames(45);
            play->release();
            break;
        }
        case 15:
            ASSERT_TRUE(untilShown("lipstickBtn2"));
            play->press("lipstickBtn2");
            play->frames(40);
            play->release();
            break;
        case 16:
            ASSERT_TRUE(untilTappable("sprayBtn"));
            play->tap("sprayBtn");
            play->seconds(1.1);
            play->press("item16/sprayGrip");
            ASSERT_TRUE(until([&] { return diy().count_all > before; }, 6)) << "5 s of spray";
            play->release();
            break;
        default:
            FAIL() << "no way to use item " << n;
        }
        ASSERT_TRUE(until([&] { return diy().count_all > before; }, 12)) << "the step returns";
        // The eighth return may start the final phase (8 -> 9) in its frame.
        EXPECT_EQ(std::min(diy().count_all, 8), before + 1) << "exactly one return";
    }

    // The cream tube is dragged so its stream passes over every target on
    // the slime, until the line covers enough of it.
    void spreadCream() {
        ASSERT_TRUE(untilTappable("cap_cream"));
        play->tap("cap_cream");
        play->seconds(0.6);
        GameObject& nozzle = play->object("nozzle");
        play->press("item3");
        std::vector<Vec3> targets;
        for (Transform* row : play->object("ColParent").transform().children())
            for (Transform* t : row->children())
                targets.push_back(t->position());
        for (const Vec3& t : targets) {
            if (!play->find("ColParent"))
                break;
            steer(nozzle, t.x, t.z, 0.03f);
            play->frames(2);
        }
        play->release();
    }

    // The base is twisted until the lipstick is up, then held to squeeze.
    void twistAndSqueezeLipstick() {
        ASSERT_TRUE(untilTappable("l_c"));
        play->tap("l_c");
        play->seconds(0.2);
        for (int i = 0; i < 6 && !play->find("ind3"); ++i)
            play->dragBy("l_c", {150, 0}, 0.5);
        ASSERT_TRUE(untilShown("lipBtn", 2)) << "the twist is complete";
        play->press("lipBtn");
        play->frames(103);
        play->release();
    }

    // The needle is steered row by row over the blusher's pieces.
    void pokeEveryBlusherPiece() {
        ASSERT_TRUE(untilTappable("blushinbtn"));
        // The corners of the pieces, as the compact will hold them once it
        // has moved in for the needle.
        const Vec3 move = Vec3{0.6f, 2.95f, 0.78f} - play->object("item5").transform().position();
        const Vec3 first = play->object("facep1").transform().position() + move;
        const Vec3 last = play->object("facep400").transform().position() + move;
        play->tap("blushinbtn");
        play->seconds(2.1);
        GameObject& needle = play->object("needle2");
        play->press("needle2");
        for (int pass = 0; pass < 6 && !needle_2_col::reached(400); ++pass) {
            float x = first.x + (last.x - first.x) * pass / 5.0f;
            steer(needle, x, pass % 2 ? last.z : first.z, 0.03f);
            steer(needle, x, pass % 2 ? first.z : last.z, 0.03f);
        }
        play->release();
    }

    // The eight steps done, the squish: the slime is held until the end
    // panel is up.
    void squishToTheEnd() {
        ASSERT_TRUE(until([&] { return diy().hit_all; }, 4)) << "the squish goes live";
        play->press("slime without anim");
        play->frames(252);
        play->release();
        play->seconds(1.1);
    }
};

}  // namespace sl::test
