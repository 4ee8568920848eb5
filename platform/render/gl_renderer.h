// Draws a DrawList with OpenGL 3.3 core (through libepoxy) into an
// offscreen framebuffer of the game's screen size, then shows that picture
// letterboxed in the window. Screenshots read the offscreen framebuffer, so
// they are always the game's size, whatever the window's.
//
// Lit meshes use up to four directional lights plus ambient (Lambert, per
// pixel), or their material's look (wet, glitter, metal or clear slime with
// a highlight, fresnel rim and light through thin edges; wall, cloth and
// wood patterns), all in one shader branching on a uniform so each draw
// stays one call; everything else is unlit, textured and blended. Opaque meshes draw first
// with depth writes; blended items (transparent meshes, sprites, particles,
// lines) follow sorted by sorting order, then from far to near, with depth
// tests but no depth writes. Screen layers draw last without depth.
//
// Needs a current GL context for its whole life.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/letterbox.h"
#include "platform/render/png_file.h"

namespace sl::render {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False with the reason when the context cannot run the shaders.
    bool ready(std::string& error) const;

    // Draws the list into the offscreen picture (resized to the list's size).
    void draw(const DrawList& list);
    // Draws screen layers (pixels) over the last picture without clearing
    // it: window-only marks drawn after any screenshot was read.
    void drawOverPicture(const std::vector<TriangleBatch>& layers);
    // Copies the picture into the window's framebuffer, scaled into view,
    // with black bars around it.
    void present(int windowWidth, int windowHeight, const PixelRect& view);
    // The last drawn picture.
    RgbaImage readPicture() const;
    // Waits until the driver has done every command given so far. Without a
    // window nothing presents, and a driver that queues work until a swap
    // (Mesa's offscreen one does) would keep every frame's work in memory.
    void finish();

    const FrameStats& stats() const { return stats_; }
    // Forgets GPU copies of sources not used for this many frames.
    void collectUnused(int frames = 120);

private:
    struct CachedTexture {
        unsigned id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    struct CachedMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        int indexCount = 0;
        long lastUsed = 0;
    };

    void resizeTarget(int width, int height);
    void drawScreenLayers(const std::vector<TriangleBatch>& layers);
    unsigned bindTexture(const TextureSource& source);
    void uploadMesh(const MeshDraw& mesh, unsigned vao, unsigned vbo, unsigned ibo,
                    int& indexCount);
    void drawMesh(const MeshDraw& mesh, const CameraPass& pass);
    void drawBatch(const TriangleBatch& batch, const Mat4& viewProjection);
    void releaseMesh(CachedMesh& m);

    // Uniform locations, looked up once.
    struct LitUniforms {
        int model, viewProjection, normalMatrix, color, lit, lightCount, lightDirection, lightColor,
            ambient, flipV, wind, windBase, windHeight, time, look, gloss, color2,
            cameraPosition, useBounds, bounds;
    };

    std::string error_;
    unsigned litProgram_ = 0, flatProgram_ = 0;
    LitUniforms lit_{};
    int flatViewProjection_ = -1;
    unsigned fbo_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
    int width_ = 0, height_ = 0;
    unsigned whiteTexture_ = 0;
    unsigned batchVao_ = 0, batchVbo_ = 0;
    CachedMesh streamMesh_;
    std::unordered_map<const void*, CachedTexture> textures_;
    std::unordered_map<const void*, CachedMesh> meshes_;
    long frame_ = 0;
    float time_ = 0;  // game seconds of the list being drawn
    FrameStats stats_;
    std::vector<float> scratch_;
};

}  // namespace sl::render
