// The developer overlay, toggled with F1 in the window: the scene tree
// (active scene, then the objects kept across scene loads), the selected
// object's components with their enabled state, and the frame time.
//
// The selection is the object last pressed in the game (what the pointer
// went down on), or moved through the tree with Page Up and Page Down.
// The overlay draws on top of the game but takes no clicks, so the game
// plays on underneath.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"

namespace sl::render {

class TextCache;

struct TreeLine {
    std::string text;  // indented name, marked when inactive
    GameObject* object = nullptr;
};

// The objects of the active and persistent scenes, depth first.
std::vector<TreeLine> sceneTreeLines(Engine& engine);
// "ClassName" per component, marked "(off)" when disabled.
std::vector<std::string> componentLines(const GameObject& object);
// "16.7 ms (60 fps)" from a smoothed frame time.
std::string frameTimeText(float seconds);

class DebugOverlay {
public:
    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void select(GameObject* object) { selected_.reset(object); }
    GameObject* selected() const { return selected_.get(); }
    // Moves the selection by steps lines through the scene tree.
    void step(Engine& engine, int steps);
    // Smooths the measured frame time for display.
    void recordFrame(float seconds);

    void draw(Engine& engine, Vec2 screen, TextCache& mono, std::vector<TriangleBatch>& out);

private:
    bool visible_ = false;
    Ref<GameObject> selected_;
    float smoothed_ = 0;
};

}  // namespace sl::render
