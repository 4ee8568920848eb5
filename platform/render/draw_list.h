// What one frame draws, gathered from the scene before any OpenGL call:
// per camera the lit meshes and the blended world items (transparent
// meshes, sprites, particles, lines), then the screen-space layers (UI
// canvases, the advert simulator, the developer overlay).
//
// Gathering (scene_gather.cpp) is the only place that reads components;
// the GL renderer (gl_renderer.cpp) only reads this list. That split keeps
// the renderer a pure reader of the scene and lets tests check what would
// be drawn without a GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace sl::render {

// Pixels a texture is made from. key identifies the source (a sprite, a
// paintable texture, a rendered text); the renderer uploads again when
// version changes. A null key means untextured (white).
struct TextureSource {
    const void* key = nullptr;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;
    bool smooth = true;
    // Rows run from the top of the picture down (sprites, PNGs, texts);
    // false for textures whose first row is v = 0 (paintable textures).
    bool topRowFirst = true;
};

struct MeshDraw {
    // Vertex data, which stays valid until the frame is drawn. key/version
    // let the renderer keep unchanged shared meshes on the GPU; a null key
    // streams the vertices every frame (morphed and deforming meshes).
    const void* key = nullptr;
    uint64_t version = 0;
    const std::vector<Vec3>* positions = nullptr;
    const std::vector<Vec3>* normals = nullptr;  // may be empty
    const std::vector<Vec2>* uvs = nullptr;      // may be empty
    const std::vector<int>* triangles = nullptr;
    // The run of triangles drawn (one material slot); -1: all of them.
    int firstIndex = 0;
    int indexCount = -1;
    Mat4 model;
    Color color = Color::white();
    TextureSource texture;
    bool lit = true;
    bool transparent = false;
    int sortingOrder = 0;
    float viewDepth = 0;  // distance along the camera's forward axis
    // Sway from the material value "_WindStrength": vertices bend sideways
    // in proportion to their height above windBase (mesh units), over
    // windHeight; 0 is still.
    float wind = 0;
    float windBase = 0;
    float windHeight = 1;
    // The material's look (MaterialLook as a number, 0 plain), highlight
    // tightness and second colour.
    int look = 0;
    float gloss = 0.6f;
    Color color2 = Color::white();
    // Where color2 gives way to color (the material's `bounds` vector),
    // when useBounds.
    bool useBounds = false;
    Vec4 bounds;
};

struct Vertex2 {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Unlit triangles with one texture: a sprite, a particle system's
// billboards, a line's ribbon, a UI image or text.
struct TriangleBatch {
    TextureSource texture;
    std::vector<Vertex2> vertices;  // three per triangle
    int sortingOrder = 0;
    float viewDepth = 0;
    bool additive = false;
};

struct DirectionalLight {
    Vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
    Color color = Color::white();
    float intensity = 1;
};

struct CameraPass {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Color clearColor;
    bool clear = true;
    std::vector<DirectionalLight> lights;
    Color ambient{0.38f, 0.38f, 0.42f, 1};
    std::vector<MeshDraw> meshes;
    std::vector<TriangleBatch> blended;  // drawn after meshes, by order then far to near
};

struct DrawList {
    int width = 0;  // the game's screen in pixels
    int height = 0;
    Color background = Color::black();  // when no camera draws
    float time = 0;                     // game seconds, for the wind sway
    std::vector<CameraPass> cameras;    // in depth order
    // Screen-space layers in pixels, bottom-left origin, drawn in order.
    std::vector<TriangleBatch> screen;
};

}  // namespace sl::render
