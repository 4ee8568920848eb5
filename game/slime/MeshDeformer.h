// The deformer bodies: scripts on a slime's object (beside its mesh filter
// and collider) that dent where they are pushed and spring back.
//
// Each keeps the mesh's rest shape, the current shape and a velocity per
// vertex (in slime::DeformerVertices), and every frame pulls the vertices
// back with a damped spring, writes them into the object's own copy of the
// mesh and recomputes its normals. AddDeformingForce pushes every vertex
// away from a world point.
//
// The four body classes (MeshDeformer, MeshDeformer2, MeshDeformerSlime,
// tarvoMeshDeformer) share DeformerBody but do not derive from one
// another, because each input script looks for exactly one of them on the
// object its ray hits.
//
// A local scale x of 0 would divide the integration step by zero and turn
// the mesh into NaN for good, so such a frame is skipped (logged once).
#pragma once

#include "game/slime/deformer_kernel.h"
#include "platform/script.h"
#include "platform/visual/renderers.h"

class DeformerBody : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DeformerBody>& c);

    float springForce = 20;
    float damping = 5;
    float uniformScale = 1;  // the local scale x of the last frame step

    void Start() override;
    void Update() override;

    // Pushes every vertex away from a world point.
    void AddDeformingForce(sl::Vec3 point, float force);

    bool isSetUp() const { return deformingMesh_ != nullptr; }
    // The object's own mesh being deformed (null before set-up).
    sl::Mesh* deformingMesh() const;
    const slime::DeformerVertices& vertices() const { return vertices_; }
    slime::DeformerVertices& vertices() { return vertices_; }

protected:
    // Velocity kept per step before damping, and the push's extra factor.
    virtual float retentionFactor() const { return 1; }
    virtual float forceReducer() const { return 1; }

private:
    sl::Ref<sl::MeshFilter> filter_;
    sl::Mesh* deformingMesh_ = nullptr;
    slime::DeformerVertices vertices_;
    bool zeroScaleReported_ = false;
};

// The plain body.
class MeshDeformer : public DeformerBody {
public:
    static void describe(sl::ClassBuilder<MeshDeformer>& c) { c.inherit<DeformerBody>(); }
};

// The same body, driven by the colour-mixing activity's squish input.
class MeshDeformer2 : public DeformerBody {
public:
    static void describe(sl::ClassBuilder<MeshDeformer2>& c) { c.inherit<DeformerBody>(); }
};

// The slime body: its own velocity retention and a factor on every push.
class MeshDeformerSlime : public DeformerBody {
public:
    static void describe(sl::ClassBuilder<MeshDeformerSlime>& c);

    float velocityModified = 0;  // scene data
    float attenutedReducer = 0;  // scene data

protected:
    float retentionFactor() const override { return velocityModified; }
    float forceReducer() const override { return attenutedReducer; }
};

// The slime body of the anxiety activity; the same as MeshDeformerSlime.
class tarvoMeshDeformer : public DeformerBody {
public:
    static void describe(sl::ClassBuilder<tarvoMeshDeformer>& c);

    float velocityModified = 0;
    float attenutedReducer = 0;

protected:
    float retentionFactor() const override { return velocityModified; }
    float forceReducer() const override { return attenutedReducer; }
};
