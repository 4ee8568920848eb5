/*
 * Reads the per-level camera values from scene data and copies one entry into the main camera's
 * squish input. Decoding fills CameraVal first, then Start looks up the input, checks the level
 * and writes both numbers.
 */
#include "game/shell/ScreeenActivator.h"

#include <yaml-cpp/yaml.h>

#include "game/slime/MeshDeformerInput.h"
#include "platform/camera/camera.h"

void sl::FieldCodec<CameraValue>::decode(const YAML::Node& n, DecodeContext& ctx,
                                         CameraValue& out) {
    // Both keys are required. If one is absent the error points at the node and out keeps the
    // values it came with.
    if (!n.IsMap() || !n["cameraForce"] || !n["cameraOffset"]) {
        ctx.error(n.Mark(), "expected a camera value {cameraForce, cameraOffset}, got " +
                                describeNode(n));
        return;
    }
    decodeFloat(n["cameraForce"], ctx, out.cameraForce, "a number");
    decodeFloat(n["cameraOffset"], ctx, out.cameraOffset, "a number");
}

void ScreeenActivator::describe(sl::ClassBuilder<ScreeenActivator>& c) {
    SL_BIND(c, CameraVal);
    SL_BIND(c, LevelValue);
}

void ScreeenActivator::Start() {
    sl::Camera* camera = sl::Camera::main();
    auto* input = camera ? camera->gameObject().getComponent<MeshDeformerInputSlime>() : nullptr;
    if (!input) {
        sl::log::warning("ScreeenActivator: no squish input on the main camera");
        return;
    }
    // Levels count from 1 and the list from 0: level 1 reads entry 0, and level 0 would ask for
    // entry -1 and is refused here.
    if (!CameraVal.has(LevelValue - 1)) {
        sl::log::warning("ScreeenActivator: no level " + std::to_string(LevelValue) + " (" +
                         std::to_string(CameraVal.count()) + " levels)");
        return;
    }
    // Copied once, so changing LevelValue after Start has no effect on the input.
    input->force = CameraVal[LevelValue - 1].cameraForce;
    input->forceOffset = CameraVal[LevelValue - 1].cameraOffset;
}

SL_REGISTER(ScreeenActivator);
