// Reads the scene into a DrawList: every enabled camera in depth order with
// the renderers it sees, then the UI canvases by sort order, then the
// advert simulator's overlays. This is the only code of the renderer that
// knows component types; it draws nothing itself, so it runs (and is
// tested) without a GPU.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"

namespace sl {
class Camera;
class Mesh;
class Renderer;
class Material;
class Sprite;
}  // namespace sl

namespace sl::render {

class TextCache;
class SpritePictures;

// The camera's right, up and forward axes in the world, from its view matrix.
inline void cameraAxes(const Mat4& view, Vec3& right, Vec3& up, Vec3& forward) {
    right = {view.at(0, 0), view.at(0, 1), view.at(0, 2)};
    up = {view.at(1, 0), view.at(1, 1), view.at(1, 2)};
    forward = {view.at(2, 0), view.at(2, 1), view.at(2, 2)};
}

inline float depthOf(const CameraPass& pass, Vec3 forward, Vec3 world) {
    return dot(world - pass.position, forward);
}

// Component-wise product: a colour tinted by another.
inline Color tinted(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class SceneGatherer {
public:
    SceneGatherer(TextCache& texts, SpritePictures& sprites) : texts_(texts), sprites_(sprites) {}

    // Fills out for a screen of width x height pixels. Pointers in out stay
    // valid until the next gather.
    void gather(Engine& engine, int width, int height, DrawList& out);

private:
    void gatherCamera(Engine& engine, Camera& camera, CameraPass& pass);
    void gatherWorld(Engine& engine, CameraPass& pass);
    void gatherUi(Engine& engine, std::vector<TriangleBatch>& out);
    Color backdrop_;  // what a text over no image reads against
    // A version per mesh asset: a new number whenever the address holds a
    // different mesh or the vertex count changed.
    uint64_t meshVersion(const std::shared_ptr<Mesh>& mesh);
    TextureSource materialTexture(Engine& engine, const Material& material);
    // Colour, texture, lighting and wind of one material slot.
    void applyMaterial(Engine& engine, const Material& material, MeshDraw& d);
    // The tint of a line's or particle system's material (white without
    // one); its texture, when it has one, replaces `texture`.
    Color blendedMaterial(Engine& engine, const Material* material, TextureSource& texture);
    // A sprite's picture, its drawn size in world units and its colour: a
    // text sprite comes from the text cache at its real size.
    TextureSource spriteLook(const std::shared_ptr<Sprite>& sprite, Vec2& size, Color& color);
    // Splines as lit tubes, and texts drawn in the world
    // (scene_gather_world.cpp).
    void gatherSplines(Engine& engine, CameraPass& pass);
    void gatherTextMeshes(Engine& engine, CameraPass& pass);
    void addMesh(Engine& engine, CameraPass& pass, const Renderer& renderer, const Mesh& mesh,
                 const void* cacheKey, uint64_t version, const std::vector<Vec3>* positions,
                 const std::vector<Vec3>* normals = nullptr);
    // The mesh's weld map, kept while the mesh is unchanged.
    const std::vector<int>& weldMap(const std::shared_ptr<Mesh>& mesh);

    TextCache& texts_;
    SpritePictures& sprites_;
    // Vertex data made this frame (morphed meshes), kept until the next.
    std::deque<std::vector<Vec3>> scratchPositions_;
    std::deque<std::vector<Vec3>> scratchNormals_;
    struct Weld {
        uint64_t version = 0;
        std::vector<int> map;
    };
    std::map<const Mesh*, Weld> welds_;
    struct MeshVersion {
        std::weak_ptr<Mesh> mesh;
        int vertexCount = 0;
        uint64_t version = 0;
    };
    std::map<const Mesh*, MeshVersion> meshVersions_;
    uint64_t nextMeshVersion_ = 1;
    std::set<std::string> missingTextures_;
    std::vector<uint8_t> dot_;  // the soft round picture of a particle
};

}  // namespace sl::render
