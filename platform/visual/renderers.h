// Mesh renderers and the mesh filter that gives them their shape.
//
// Shared and instanced data follow one rule: `sharedMesh` and
// `sharedMaterials` are the assets named in the scene, used by everything
// that names them; `mesh()` and `material()` give this object its own copy
// on first call (and keep returning it), so changing it changes only this
// object. Nothing is copied until someone asks to change it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/list.h"
#include "platform/visual/material.h"
#include "platform/visual/mesh.h"

namespace sl {

class MeshFilter : public Component {
public:
    static void describe(ClassBuilder<MeshFilter>& c);

    std::shared_ptr<Mesh> sharedMesh;

    // This object's own mesh, copied from sharedMesh on first use.
    Mesh* mesh();
    bool hasOwnMesh() const { return ownMesh_ != nullptr; }
    // The mesh drawn: the own copy if there is one, else the shared one.
    const Mesh* drawnMesh() const { return ownMesh_ ? ownMesh_.get() : sharedMesh.get(); }

private:
    std::shared_ptr<Mesh> ownMesh_;
};

class Renderer : public Component {
public:
    static void describe(ClassBuilder<Renderer>& c);

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;
    bool castShadows = true;

    // The first material of this renderer, made its own on first use. A
    // renderer without any gets a fresh white one.
    Material* material();
    // All of them, each made its own.
    std::vector<Material*> materials();
    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // The materials drawn (own copies where made).
    const std::vector<std::shared_ptr<Material>>& drawnMaterials() const { return drawn_; }
    bool isVisible() const { return isActiveAndEnabled(); }

    void Awake() override;

private:
    void syncDrawn();
    std::vector<std::shared_ptr<Material>> own_;  // per slot; null until made
    std::vector<std::shared_ptr<Material>> drawn_;
};

class MeshRenderer : public Renderer {
public:
    static void describe(ClassBuilder<MeshRenderer>& c);
};

// A renderer with its own mesh reference and blend-shape weights. Weights
// are percentages kept exactly as set (150 and -20 are allowed: the
// morph then overshoots); the shape is the base plus weight/100 of each.
class SkinnedMeshRenderer : public Renderer {
public:
    static void describe(ClassBuilder<SkinnedMeshRenderer>& c);

    std::shared_ptr<Mesh> sharedMesh;
    List<float> blendShapeWeights;  // set in data by index

    int blendShapeCount() const {
        return sharedMesh ? static_cast<int>(sharedMesh->blendShapes.size()) : 0;
    }
    // Index out of range logs an error, as a bad index in a script would.
    void setBlendShapeWeight(int index, float weight);
    float getBlendShapeWeight(int index) const;
    // The vertices with the blend shapes applied.
    std::vector<Vec3> bakedVertices() const;
};

}  // namespace sl
