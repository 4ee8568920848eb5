/*
 * Flattens the scene hierarchy into indented lines and uses that same list for moving the
 * selection and for drawing the tree, so stepping follows the order on screen. The list is rebuilt
 * on each call and its object pointers serve only that call, while the selection lives on between
 * calls in a Ref. Drawing appends batches to the caller's list: a backing panel first, then text
 * rows from the top down until the room runs out.
 */
#include "platform/render/debug_overlay.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/screen_draw.h"
#include "platform/render/text_cache.h"

namespace sl::render {

std::vector<TreeLine> sceneTreeLines(Engine& engine) {
    std::vector<TreeLine> lines;
    std::function<void(GameObject&, int)> visit = [&](GameObject& o, int depth) {
        std::string text(static_cast<size_t>(depth) * 2, ' ');
        text += o.name();
        if (!o.activeSelf())
            text += " (inactive)";
        lines.push_back({text, &o});
        for (Transform* child : o.transform().children())
            visit(child->gameObject(), depth + 1);
    };
    auto scene = [&](SceneInfo* s, const std::string& title) {
        if (!s)
            return;
        // Title rows carry a null object, which is how step skips them and draw knows to colour
        // them as headings.
        lines.push_back({title, nullptr});
        for (GameObject* root : s->roots) {
            if (root && !root->isDestroyed())
                visit(*root, 1);
        }
    };
    SceneInfo* active = engine.activeScene();
    scene(active, "Scene \"" + (active ? active->name : std::string()) + "\"");
    if (!engine.persistentScene().roots.empty())
        scene(&engine.persistentScene(), "Kept across scenes");
    return lines;
}

std::vector<std::string> componentLines(const GameObject& object) {
    std::vector<std::string> out;
    std::vector<Component*> components;
    object.getComponents<Component>(components);
    for (Component* c : components) {
        if (!c || c->isDestroyed())
            continue;
        out.push_back(c->className() + (c->enabled() ? "" : " (off)"));
    }
    return out;
}

std::string frameTimeText(float seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000.0f,
                  seconds > 0 ? 1.0f / seconds : 0.0f);
    return text;
}

void DebugOverlay::step(Engine& engine, int steps) {
    std::vector<TreeLine> lines = sceneTreeLines(engine);
    std::vector<GameObject*> objects;
    for (const TreeLine& l : lines) {
        if (l.object)
            objects.push_back(l.object);
    }
    if (objects.empty())
        return;
    auto it = std::find(objects.begin(), objects.end(), selected_.get());
    // With nothing selected, or a selection no longer listed, a forward step starts from -1 and
    // lands on the first object; a backward step starts from 0 and wraps to the last.
    long index = it == objects.end() ? (steps > 0 ? -1 : 0) : it - objects.begin();
    long n = static_cast<long>(objects.size());
    // The second remainder is needed because C++ keeps the sign: with n = 5, going from 0 by -1
    // gives -1, then 4.
    index = ((index + steps) % n + n) % n;
    selected_.reset(objects[static_cast<size_t>(index)]);
}

void DebugOverlay::recordFrame(float seconds) {
    // Each new frame weighs a tenth: a smoothed 16 ms followed by a 26 ms frame shows 17 ms. The
    // first sample is taken whole.
    smoothed_ = smoothed_ <= 0 ? seconds : smoothed_ * 0.9f + seconds * 0.1f;
}

void DebugOverlay::draw(Engine& engine, Vec2 screen, TextCache& mono,
                        std::vector<TriangleBatch>& out) {
    if (!visible_)
        return;
    const int size = std::max(10, static_cast<int>(screen.y / 64));
    const float lineHeight = static_cast<float>(mono.lineHeight(size));
    const float margin = 8;
    Rect panel{{0, 0}, {screen.x * 0.72f, screen.y}};
    out.push_back(solidRect(panel, {0.05f, 0.05f, 0.08f, 0.78f}));

    float y = screen.y - margin;
    auto line = [&](const std::string& text, Color color) {
        // A row that would cross the bottom edge is dropped and y stays put, so later rows are
        // dropped too.
        if (y - lineHeight < 0)
            return;
        Rect r{{margin, y - lineHeight}, {panel.max.x - margin, y}};
        out.push_back(textBatch(mono, text, size, r, "upperLeft", color, false));
        y -= lineHeight;
    };
    const Color heading{1, 0.85f, 0.4f, 1}, plain{0.9f, 0.92f, 0.95f, 1},
        dim{0.55f, 0.58f, 0.62f, 1}, chosen{0.45f, 0.9f, 1, 1};
    line("Frame " + frameTimeText(smoothed_) + "   F1 hides", heading);
    line("PgUp/PgDn or a click selects", dim);

    GameObject* sel = selected_.get();
    if (sel) {
        line("Selected: " + sel->name(), heading);
        for (const std::string& c : componentLines(*sel))
            line("  " + c, plain);
    }
    line("", plain);
    // The tree gets what room is left; keep the selection in view.
    std::vector<TreeLine> tree = sceneTreeLines(engine);
    int room = std::max(1, static_cast<int>(y / lineHeight) - 1);
    int first = 0;
    for (int i = 0; i < static_cast<int>(tree.size()); ++i) {
        // Half the room goes above the selection: with 20 rows of room, row 50 makes the tree
        // start at 40. The test of sel stops title rows, whose object is null, from matching an
        // empty selection.
        if (tree[static_cast<size_t>(i)].object == sel && sel)
            first = std::max(0, i - room / 2);
    }
    // Near the end this fills the panel: row 95 of 100 asks for 85 and gets 80.
    first = std::min(first, std::max(0, static_cast<int>(tree.size()) - room));
    for (int i = first; i < static_cast<int>(tree.size()) && i < first + room; ++i) {
        const TreeLine& l = tree[static_cast<size_t>(i)];
        Color c = !l.object                       ? heading
                  : l.object == sel               ? chosen
                  : l.object->activeInHierarchy() ? plain
                                                  : dim;
        line(l.text, c);
    }
}

}  // namespace sl::render
