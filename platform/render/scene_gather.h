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
}  // namespace sl

namespace sl::render {

class TextCache;
class SpritePictures;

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
    // A version per mesh asset: a new number whenever the address holds a
    // different mesh or the vertex count changed.
    uint64_t meshVersion(const std::shared_ptr<Mesh>& mesh);
    TextureSource materialTexture(Engine& engine, const Material& material);
    void addMesh(Engine& engine, CameraPass& pass, const Renderer& renderer, const Mesh& mesh,
                 const void* cacheKey, uint64_t version, const std::vector<Vec3>* positions);

    TextCache& texts_;
    SpritePictures& sprites_;
    // Vertex data made this frame (morphed meshes), kept until the next.
    std::deque<std::vector<Vec3>> scratchPositions_;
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
