// Finger-drawn lines: each press starts a fresh copy of the line template
// under `lineParent`, and while the finger is held every point it reaches
// farther than `threshold` from the last one is added to the line (taken
// at the camera's near clip distance, so the line lies just in front of
// everything). The release ends the line.
//
// Decisions a reader may question: the copy gets at least one point before
// its first is set, since a template may come with none; the press's point
// is the first one drawn.
#pragma once

#include "platform/camera/camera.h"
#include "platform/script.h"
#include "platform/visual/line_renderer.h"

class DrawLine : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DrawLine>& c);

    sl::Ref<sl::LineRenderer> line;  // the template
    sl::Ref<sl::GameObject> lineParent;
    sl::Ref<sl::LineRenderer> currentLine;
    sl::List<sl::Vec3> linePoints;
    int lineCount = 0;
    bool isDrawLine = false;
    float threshold = 0.001f;
    float startWidth = 1;
    float endWidth = 1;
    sl::Vec3 lastPos{1e9f, 1e9f, 1e9f};
    sl::Ref<sl::Camera> thisCamera;

    void Awake() override;
    void Update() override;

private:
    sl::Vec3 pointerAt(float depth) const;
};
