/*
 * Counts held frames into colour stages and performs the closing steps of a squish. The counters
 * and the reported flag belong to the callers, so nothing is kept here between calls.
 */
#include "game/slime/colour_stages.h"

#include "game/slime/scene_lookup.h"
#include "platform/tween/tween.h"
#include "platform/visual/renderers.h"

namespace slime {
namespace {

// A stage every 50 held frames, five in all.
constexpr int kStageStep = 2;
constexpr int kStageEvery = 100;
constexpr int kStageCount = 5;

}  // namespace

ColourStage advanceColourStage(sl::ClassWide<int>& stages, sl::ClassWide<int>& held) {
    // Tested before counting, so held stops growing: starting from zero, call 250 brings held to
    // 500 and returns the fifth NewStage, and call 251 returns the first Done.
    if (stages >= kStageCount)
        return ColourStage::Done;
    held += kStageStep;
    if (held % kStageEvery != 0)
        return ColourStage::Held;
    stages += 1;
    return ColourStage::NewStage;
}

void finishSquish(const sl::List<std::shared_ptr<sl::Material>>& materials, long index,
                  const std::string& who, bool& reported) {
    stopSound("slime_s");
    sl::GameObject& slimeObject = requireObject("slime without anim");
    // An index outside the list skips only the recolouring; the bowl below still moves.
    if (!materials.has(index)) {
        if (!reported) {
            reported = true;
            sl::log::warning(who + ": no material " + std::to_string(index) + " in mymat (" +
                             std::to_string(materials.size()) + "); the slime keeps its colour");
        }
    } else if (auto* renderer = slimeObject.getComponent<sl::MeshRenderer>()) {
        renderer->setSharedMaterial(materials[index]);
    }
    sl::GameObject& bowl = requireObject("bowl");
    sl::tween::moveLocal(bowl.transform(), {0, -5, 0}, 1.0f).ease(sl::Ease::Linear);
}

}  // namespace slime
