// Per-frame cost of the tween phase with many running tweens of mixed kinds
// (moves, single axes, rotations, scales, punches, jumps, paths, values and
// colours), all looping back and forth so none ends during the run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

using namespace sl;

class ValueHolder : public Component {
public:
    float fill = 0;
    Color tint{};
};

Tween mixedTween(int i, GameObject& o, ValueHolder& holder) {
    Transform& t = o.transform();
    switch (i % 9) {
        case 0:
            return tween::moveLocal(t, {1, 2, 3}, 1.0f);
        case 1:
            return tween::moveLocalY(t, 4, 0.8f).ease(Ease::OutBack);
        case 2:
            return tween::rotateLocal(t, {0, 180, 45}, 1.2f).ease(Ease::InOutSine);
        case 3:
            return tween::scale(t, 1.5f, 0.7f).ease(Ease::OutElastic);
        case 4:
            return tween::punchScale(t, {0.2f, 0.2f, 0.2f}, 0.9f, 8, 0.5f);
        case 5:
            return tween::jumpLocal(t, {3, 0, 0}, 1, 2, 1.1f).ease(Ease::Linear);
        case 6:
            return tween::pathLocal(t, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}, 1.3f);
        case 7:
            return tween::value(
                holder, [&holder] { return holder.fill; }, [&holder](float v) { holder.fill = v; },
                1, 0.6f);
        default:
            return tween::color(
                holder, [&holder] { return holder.tint; }, [&holder](Color c) { holder.tint = c; },
                Color{1, 0, 0, 0.5f}, 0.9f);
    }
}

void BM_TweenPhase(benchmark::State& state) {
    log::setEchoToStderr(false);
    EngineOptions options;
    options.prefs = makeMemoryPreferenceStore();
    Engine engine(std::move(options));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.createObject("t" + std::to_string(i));
        auto* holder = o->addComponent<ValueHolder>();
        mixedTween(i, *o, *holder).loops(-1, LoopType::Yoyo);
    }
    engine.step();  // every tween starts and captures its start values
    TweenSystem& system = *engine.system<TweenSystem>();
    for (auto _ : state) {
        system.onPhase(FramePhase::Tweens);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per tween and frame, printed as a time.
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenPhase)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
