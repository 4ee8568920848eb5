// The cosmetic scenes' heaviest frames, headless, physics steps included:
// the classic squish with every needle piece (448) and six lipstick slices
// lying in the bowl as dynamic bodies, a finger held on the slime. One
// iteration is one frame at 1/60 s. The colour stages are held back so the
// squish never ends.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/activities/cosmetic/new_scene.h"
#include "platform/core/log.h"
#include "platform/harness/play.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace sl;

// Everything the steps put in the bowl, there at once: the pieces the
// needles knock off and the slices the knife cuts.
void fillTheBowl(Play& play) {
    Transform& bowl = play.object("bowl").transform();
    std::vector<GameObject*> pieces;
    for (const char* parent : {"items0/bronzer", "facepodr/items5/brush1"}) {
        for (Transform* child : play.object(parent).transform().children())
            pieces.push_back(&child->gameObject());
    }
    for (int i = 1; i <= 6; ++i)
        pieces.push_back(&play.object("ls" + std::to_string(i)));
    for (GameObject* piece : pieces) {
        auto* body = piece->getComponent<Rigidbody>();
        if (!body)
            body = piece->addComponent<Rigidbody>();
        body->isKinematic = false;
        body->useGravity = true;
        if (auto* box = piece->getComponent<BoxCollider>())
            box->setEnabled(true);
        piece->transform().setParent(&bowl);
        // Dropped from just above the slime, spread over the bowl.
        const Vec3 p = piece->transform().localPosition();
        piece->transform().setLocalPosition({p.z * 0.3f, 1.3f + 0.002f * (p.y * 100), p.x * 0.3f});
    }
}

void BM_CosmeticClassicSquishWithPiecesInTheBowl(benchmark::State& state) {
    log::setEchoToStderr(false);
    PlayOptions options;
    auto play = Play::startScene("kremble slime 2", options);
    play->frames(2);
    play->object("newscene").sendMessage("select_color", Value(std::string("2")));
    fillTheBowl(*play);
    auto* scene = play->object("newscene").getComponent<new_scene>();
    scene->count_all = 9;
    play->seconds(2.5);  // the zoom, then the squish is on
    play->press("bowl/slime without anim");
    for (auto _ : state) {
        new_scene::count_it = 0;
        new_scene::count_color = 0;
        play->frames(1);
    }
    play->release();
    log::clear();
}

BENCHMARK(BM_CosmeticClassicSquishWithPiecesInTheBowl)->Unit(benchmark::kMillisecond);

}  // namespace
