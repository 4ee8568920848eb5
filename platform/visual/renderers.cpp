/*
 * Holds what an object is drawn with and makes private copies on demand. Shared meshes and
 * materials are used as they are until a caller asks for an editable one through mesh, material or
 * materials; the copy then takes the shared one's place for this object only. For materials, own_
 * and drawn_ run parallel to sharedMaterials, and syncDrawn must follow any change to either
 * source for drawn_ to be current.
 */
#include "platform/visual/renderers.h"

#include "platform/core/game_object.h"

namespace sl {

void MeshFilter::describe(ClassBuilder<MeshFilter>& c) {
    c.field("mesh", &MeshFilter::sharedMesh);
}

Mesh* MeshFilter::mesh() {
    // The copy is made once, so assigning sharedMesh afterwards does not change what this returns.
    if (!ownMesh_) {
        ownMesh_ = sharedMesh ? sharedMesh->clone() : std::make_shared<Mesh>();
    }
    return ownMesh_.get();
}

void Renderer::describe(ClassBuilder<Renderer>& c) {
    c.field("materials", &Renderer::sharedMaterials);
    SL_BIND(c, sortingOrder);
    SL_BIND(c, castShadows);
}

void Renderer::Awake() {
    syncDrawn();
}

void Renderer::syncDrawn() {
    // Shortening sharedMaterials also drops the private copies in the removed slots.
    own_.resize(sharedMaterials.size());
    drawn_.resize(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i)
        drawn_[i] = own_[i] ? own_[i] : sharedMaterials[i];
}

Material* Renderer::material() {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::make_shared<Material>());
    // Sizes own_ so that slot 0 exists; the second call puts the new copy into drawn_.
    syncDrawn();
    if (!own_[0])
        own_[0] =
            sharedMaterials[0] ? sharedMaterials[0]->instanceCopy() : std::make_shared<Material>();
    syncDrawn();
    return own_[0].get();
}

std::vector<Material*> Renderer::materials() {
    syncDrawn();
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        // An empty shared slot gets a default material, so the result has no null entries and its
        // indices match sharedMaterials.
        if (!own_[i])
            own_[i] = sharedMaterials[i] ? sharedMaterials[i]->instanceCopy()
                                         : std::make_shared<Material>();
        out.push_back(own_[i].get());
    }
    syncDrawn();
    return out;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(nullptr);
    sharedMaterials[0] = std::move(m);
    own_.resize(sharedMaterials.size());
    own_[0].reset();  // the new shared material is drawn until changed
    syncDrawn();
}

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.inherit<Renderer>();
}

void SkinnedMeshRenderer::describe(ClassBuilder<SkinnedMeshRenderer>& c) {
    c.inherit<Renderer>();
    c.field("mesh", &SkinnedMeshRenderer::sharedMesh);
    SL_BIND(c, blendShapeWeights);
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount())
        throw ScriptError("blend shape index " + std::to_string(index) + " out of range (" +
                          std::to_string(blendShapeCount()) + " shapes)");
    // Weights are stored only once one is set; shapes without an entry count as 0 when read.
    if (static_cast<int>(blendShapeWeights.size()) < blendShapeCount())
        blendShapeWeights.resize(blendShapeCount(), 0.0f);
    blendShapeWeights[index] = weight;
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount())
        throw ScriptError("blend shape index " + std::to_string(index) + " out of range (" +
                          std::to_string(blendShapeCount()) + " shapes)");
    return blendShapeWeights.has(index) ? blendShapeWeights[index] : 0.0f;
}

std::vector<Vec3> SkinnedMeshRenderer::bakedVertices() const {
    if (!sharedMesh)
        return {};
    std::vector<Vec3> out = sharedMesh->vertices;
    for (int s = 0; s < blendShapeCount(); ++s) {
        // Weights are percentages: 50 adds half of each delta. Shapes add up independently, and
        // values outside 0 to 100 extrapolate.
        const float w = blendShapeWeights.has(s) ? blendShapeWeights[s] / 100.0f : 0.0f;
        if (w == 0)
            continue;
        const auto& deltas = sharedMesh->blendShapes[s].deltas;
        // With fewer deltas than vertices, the remaining vertices stay where they are.
        for (size_t i = 0; i < out.size() && i < deltas.size(); ++i)
            out[i] += deltas[i] * w;
    }
    return out;
}

SL_REGISTER(MeshFilter);
SL_REGISTER(MeshRenderer);
SL_REGISTER(SkinnedMeshRenderer);

}  // namespace sl
