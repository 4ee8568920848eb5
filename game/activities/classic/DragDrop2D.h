// The cream tool of scene 2: dragged with the finger, it draws a cream line
// behind its nozzle while it moves inside the drawing area, with the cream
// sound and the colour particles. Holding the finger still ends the line
// (moving again starts a new one); leaving the area stops the particles but
// keeps the line, which goes on when the tool comes back. On release the
// tool parent "ToolParent" slides home.
//
// Decisions a reader may question:
// - The drawing area sits at the root, unrotated and unscaled; the tool's
//   position is compared with its corners "BL" and "TR" in the area's space.
// - A new line gets one point before its first point is written: a line
//   renderer starts with none.
// - Drag frames are every frame the finger is held; "moved" is the change
//   flag, which only the inside branch clears, as the tool was made.
// - The finger is taken at depth 10, the classic camera's distance.
#pragma once

#include "platform/script.h"

namespace sl {
class LineRenderer;
class Camera;
}  // namespace sl

class DragDrop2D : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DragDrop2D>& c);

    sl::Ref<sl::GameObject> line;        // template of one cream line
    sl::Ref<sl::GameObject> lineParent;  // where the drawn lines go
    sl::Ref<sl::GameObject> startingPoint;  // the nozzle
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    float threshold = 0;  // not used
    sl::Ref<sl::GameObject> lineDrawArea;
    sl::List<sl::Vec3> linePoints;
    sl::Ref<sl::LineRenderer> lineRenderer;
    sl::Ref<sl::Camera> thisCamera;
    int lineCount = 0;
    sl::Vec3 lastPos;
    sl::Ref<sl::GameObject> currLine;
    bool isDrawLine = false;
    sl::Vec3 offset;
    sl::Vec3 BL, TR;
    bool initLine = false;
    bool create_line = false;

    void Awake() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    sl::Vec3 fingerInWorld() const;
    void beginLine();
    void addPoint();
    void endLine();
    void stopCreamSound();
};
