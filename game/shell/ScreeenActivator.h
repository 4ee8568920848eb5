// A level's squish settings: when the scene starts, the main camera's
// squish input (MeshDeformerInputSlime) takes the force and force offset of
// level LevelValue (1-based) from CameraVal. A level outside the table, or
// no such input on the main camera, logs a warning and leaves the input as
// the scene set it.
#pragma once

#include "platform/scene/field_codec.h"
#include "platform/script.h"

struct CameraValue {
    float cameraForce = 10;
    float cameraOffset = 0.1f;
};

template <>
struct sl::FieldCodec<CameraValue> : sl::PlainCopy<CameraValue> {
    static std::string typeName() { return "camera value {cameraForce, cameraOffset}"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, CameraValue& out);
};

class ScreeenActivator : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ScreeenActivator>& c);

    sl::List<CameraValue> CameraVal;
    int LevelValue = 1;

    void Start() override;
};
