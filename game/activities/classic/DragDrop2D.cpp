/*
 * Turns a dragged tool's path into line copies, each growing point by point. Every drag frame
 * moves the tool first, then picks one of three cases from its change flag and whether it is
 * inside the area: extend the line, pause the particles, or end the line. The point list and the
 * flags for an open line are shared by these steps, so ending a line must reset them before
 * another begins.
 */
#include "game/activities/classic/DragDrop2D.h"

#include "game/activities/classic/classic_steps.h"
#include "game/audio/named_sounds.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/visual/line_renderer.h"

using namespace sl;

namespace {
constexpr float kFingerDepth = 10;
}

void DragDrop2D::describe(ClassBuilder<DragDrop2D>& c) {
    SL_BIND(c, line);
    SL_BIND(c, lineParent);
    SL_BIND(c, startingPoint);
    SL_BIND(c, startWidth);
    SL_BIND(c, endWidth);
    SL_BIND(c, threshold);
    SL_BIND(c, lineDrawArea);
    SL_BIND(c, lineCount);
    SL_BIND(c, isDrawLine);
    SL_BIND(c, initLine);
    SL_BIND(c, create_line);
}

void DragDrop2D::Awake() {
    thisCamera.reset(Camera::main());
}

void DragDrop2D::Start() {
    Transform& area = lineDrawArea->transform();
    // A missing corner counts as the origin. With both missing no position passes the strict
    // comparisons, so nothing is drawn.
    BL = area.find("BL") ? area.find("BL")->localPosition() : Vec3{};
    TR = area.find("TR") ? area.find("TR")->localPosition() : Vec3{};
    create_line = false;
}

Vec3 DragDrop2D::fingerInWorld() const {
    Vec3 pointer = Input::mousePosition();
    return thisCamera->screenToWorldPoint({pointer.x, pointer.y, kFingerDepth});
}

void DragDrop2D::OnMouseDown() {
    if (create_line)
        return;
    offset = transform().position() - fingerInWorld();
}

void DragDrop2D::OnMouseDrag() {
    Transform& tool = transform();
    tool.setPosition(fingerInWorld() + offset);
    Vec3 local = lineDrawArea->transform().inverseTransformPoint(tool.position());
    bool insideArea = BL.x < local.x && local.x < TR.x && BL.y < local.y && local.y < TR.y;
    // The flag is cleared only in this branch. Outside it stays set, so a finger resting there
    // does not end the line, and on return the next point joins the last one inside with a
    // straight segment.
    if (tool.hasChanged && insideArea) {
        if (!initLine) {
            beginLine();
            if (AudioSource* cream = sound::soundSourceOf("cream_s"))
                cream->play();
            else
                log::info("Cream Sound Missing");
            initLine = true;
        }
        tool.hasChanged = false;
        addPoint();
    } else if (tool.hasChanged) {
        classic::stopParticles("Particle_clr");
    } else {
        endLine();
        initLine = false;
        stopCreamSound();
        classic::stopParticles("Particle_clr");
    }
}

void DragDrop2D::OnMouseUp() {
    endLine();
    initLine = false;
    stopCreamSound();
    classic::stopParticles("Particle_clr");
    if (GameObject* toolParent = find("ToolParent"))
        tween::moveLocal(toolParent->transform(), {0.52f, 3.64f, 0}, 0.5f).ease(Ease::OutBack);
}

void DragDrop2D::beginLine() {
    GameObject* copy = instantiate(*line, &lineParent->transform());
    // The copy is activated explicitly, so the template itself can stay inactive in the scene.
    copy->setActive(true);
    currLine.reset(copy);
    lineRenderer.reset(copy->getComponent<LineRenderer>());
    if (lineRenderer->positionCount() < 1)
        lineRenderer->setPositionCount(1);
    lineRenderer->setPosition(0, startingPoint->transform().position());
    // Restarts the write index, so the first addPoint writes index 0 over the point placed here.
    lineCount = 0;
    isDrawLine = true;
}

void DragDrop2D::addPoint() {
    lastPos = startingPoint->transform().position();
    linePoints.push_back(lastPos);
    if (!isDrawLine)
        return;
    lineRenderer->startWidth = startWidth;
    lineRenderer->endWidth = endWidth;
    lineRenderer->setPositionCount(linePoints.count());
    // Writes only the points not yet sent to the renderer: with lineCount 4 and five points
    // stored, only index 4 is set.
    for (int i = lineCount; i < linePoints.count(); ++i)
        lineRenderer->setPosition(i, linePoints[i]);
    lineCount = linePoints.count();
    classic::playParticles("Particle_clr");
}

void DragDrop2D::endLine() {
    isDrawLine = false;
    // Empties the list for the next line. The finished copy keeps the positions already written to
    // its renderer, so it stays visible.
    linePoints.clear();
}

void DragDrop2D::stopCreamSound() {
    if (AudioSource* cream = sound::soundSourceOf("cream_s"))
        cream->stop();
    else
        log::info("Cream Sound Missing");
}

SL_REGISTER(DragDrop2D);
