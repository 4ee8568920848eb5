/*
 * Draws a line by copying a template on press and adding pointer positions while the button is
 * held. linePoints holds the stroke so far and lineCount how many of its points the current line
 * already has; a press zeroes the count and a release empties the list, so both begin a stroke at
 * 0.
 */
#include "game/tools/DrawLine.h"

#include "platform/input/input.h"

using namespace sl;

void DrawLine::describe(ClassBuilder<DrawLine>& c) {
    SL_BIND(c, line);
    SL_BIND(c, lineParent);
    SL_BIND(c, linePoints);
    SL_BIND(c, lineCount);
    SL_BIND(c, isDrawLine);
    SL_BIND(c, threshold);
    SL_BIND(c, startWidth);
    SL_BIND(c, endWidth);
    SL_BIND(c, lastPos);
}

void DrawLine::Awake() {
    thisCamera.reset(Camera::main());
}

Vec3 DrawLine::pointerAt(float depth) const {
    const Vec3 p = Input::mousePosition();
    return thisCamera->screenToWorldPoint({p.x, p.y, depth});
}

void DrawLine::Update() {
    // Awake may have found no camera, so it is looked up again until one exists.
    if (!thisCamera)
        thisCamera.reset(Camera::main());
    if (!thisCamera)
        return;
    if (Input::getMouseButtonDown(0) && line) {
        Transform* parent = lineParent ? &lineParent->transform() : nullptr;
        GameObject* copy = instantiate(line->gameObject(), parent);
        copy->setActive(true);
        currentLine.reset(copy->getComponent<LineRenderer>());
        if (currentLine->positionCount() < 1)
            currentLine->setPositionCount(1);
        currentLine->setPosition(0, pointerAt(thisCamera->nearClipPlane));
        lineCount = 0;
        isDrawLine = true;
    }
    if (Input::getMouseButton(0)) {
        const Vec3 p = pointerAt(thisCamera->nearClipPlane);
        if (length(p - lastPos) > threshold) {
            lastPos = p;
            linePoints.push_back(p);
            if (isDrawLine && currentLine) {
                currentLine->startWidth = startWidth;
                currentLine->endWidth = endWidth;
                currentLine->setPositionCount(static_cast<int>(linePoints.size()));
                // Writes only the new tail: with 3 points already in the line and a fourth
                // accepted, the count becomes 4 and only index 3 is set.
                for (int i = lineCount; i < static_cast<int>(linePoints.size()); ++i)
                    currentLine->setPosition(i, linePoints[i]);
                lineCount = static_cast<int>(linePoints.size());
            }
        }
    }
    if (Input::getMouseButtonUp(0)) {
        isDrawLine = false;
        linePoints.clear();
    }
}

SL_REGISTER(DrawLine);
