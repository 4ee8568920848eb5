// The DIY activity's heaviest frames, headless: the squish with everything
// a full run can leave in the bowl (400 blusher pieces, 100 beads, the 16
// pop-it beads, the gold bars, the unicorn's treasures, the scraped
// pieces) and a painted slime, with the finger held on the slime; and a
// frame while the 400 pieces are falling into the bowl, as during the
// needle's sweep. The pieces are put in the bowl directly rather than by
// playing every step, so one iteration is one frame of that state.
#include <benchmark/benchmark.h>

#include <string>

#include "game/activities/diy/DiyScene.h"
#include "platform/core/log.h"
#include "platform/harness/play.h"
#include "platform/physics/rigidbody.h"
#include "platform/visual/paintable_texture.h"

namespace {

using namespace sl;

void dropIntoBowl(Play& play, GameObject& piece) {
    piece.transform().setParent(&play.object("bowl").transform());
    if (auto* body = piece.getComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
}

// "DIYslime" with its table laid and every piece a full run can drop
// falling into the bowl.
std::unique_ptr<Play> bowlFullOfPieces() {
    log::setEchoToStderr(false);
    auto play = Play::startScene("DIYslime");
    play->frames(1);
    play->click("bgButton1");
    for (int n = 1; n <= 8; ++n)
        play->click("pick" + std::to_string(n));
    play->seconds(1.5);
    play->object("item5").transform().setPosition({0.6f, 2.6f, 0.2f});
    for (int i = 1; i <= 400; ++i)
        dropIntoBowl(*play, play->object("facep" + std::to_string(i)));
    GameObject& bead = play->object("item6").transform().find("beadA")->gameObject();
    for (int i = 0; i < 100; ++i) {
        GameObject* copy = instantiate(bead);
        copy->setActive(true);
        copy->transform().setPosition({0.1f * (i % 10) - 0.5f, 2.0f + 0.1f * (i / 10), 0.0f});
        copy->addComponent<Rigidbody>();
        dropIntoBowl(*play, *copy);
    }
    for (const char* name : {"goldObj1", "goldObj2", "scrapePiece1", "scrapePiece2", "scrapePiece3"})
        dropIntoBowl(*play, play->object(name));
    for (int i = 1; i <= 16; ++i)
        dropIntoBowl(*play, play->object("popBead" + std::to_string(i)));
    auto* paint = play->object("slime without anim").getComponent<PaintableTexture>();
    paint->setEnabled(true);
    for (int i = 0; i < 50; ++i)
        paint->paintAt({0.02f * i, 0.5f}, {0.2f, 0.6f, 1, 1}, 0.05f, 1);
    return play;
}

void BM_DiyHeaviestFrame(benchmark::State& state) {
    const bool squish = state.range(0) == 1;
    auto play = bowlFullOfPieces();
    if (squish) {
        play->seconds(3);  // everything has landed
        play->object("DiyScript").getComponent<DiyScene>()->count_all = 8;
        play->seconds(2.2);  // the squish is live
        play->press("slime without anim");
    }
    for (auto _ : state)
        play->frames(1);
    state.SetLabel(squish ? "squish held, bowl full" : "400 pieces falling");
}

BENCHMARK(BM_DiyHeaviestFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
