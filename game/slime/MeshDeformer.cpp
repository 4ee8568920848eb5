/*
 * Connects the deformer scripts to the vertex state that does the spring work. Start takes the
 * filter's mesh and hands its vertices and triangles to vertices_, Update has that state write
 * each frame's shape and normals straight into the mesh, and AddDeformingForce feeds pushes into
 * it. Until Start has found a mesh, and after the filter is gone, the other two return at once.
 */
#include "game/slime/MeshDeformer.h"

#include "platform/physics/collider.h"

void DeformerBody::describe(sl::ClassBuilder<DeformerBody>& c) {
    SL_BIND(c, springForce);
    SL_BIND(c, damping);
}

void MeshDeformerSlime::describe(sl::ClassBuilder<MeshDeformerSlime>& c) {
    // Brings in springForce and damping, which are bound once in the base.
    c.inherit<DeformerBody>();
    SL_BIND(c, velocityModified);
    SL_BIND(c, attenutedReducer);
}

void tarvoMeshDeformer::describe(sl::ClassBuilder<tarvoMeshDeformer>& c) {
    c.inherit<DeformerBody>();
    SL_BIND(c, velocityModified);
    SL_BIND(c, attenutedReducer);
}

void DeformerBody::Start() {
    sl::MeshFilter* filter = getComponent<sl::MeshFilter>();
    if (!filter || !filter->sharedMesh) {
        sl::log::error(className() + " on \"" + gameObject().name() + "\" has no mesh to deform");
        return;
    }
    filter_.reset(filter);
    // The copy belongs to this object, so others that use the shared mesh keep their shape.
    deformingMesh_ = filter->mesh();
    sl::Mesh& mesh = *deformingMesh_;
    mesh.normals.resize(mesh.vertices.size());
    vertices_.reset(mesh.vertices.data(), mesh.vertices.size(), mesh.triangles.data(),
                    mesh.triangles.size());
    // A mesh collider left empty in the data takes the rest shape; it stays
    // there while the mesh deforms (the push needs only the point of contact).
    if (auto* collider = getComponent<sl::MeshCollider>(); collider && collider->triangles.empty())
        collider->setMesh(mesh.vertices, mesh.triangles, mesh.uvs);
    if (vertices_.droppedTriangles() > 0) {
        sl::log::warning("Mesh of \"" + gameObject().name() + "\" has " +
                         std::to_string(vertices_.droppedTriangles()) +
                         " triangles naming missing vertices; they get no normals");
    }
}

sl::Mesh* DeformerBody::deformingMesh() const {
    // The mesh pointer is raw, so it is given out only while the filter it came from still exists.
    return filter_ ? deformingMesh_ : nullptr;
}

void DeformerBody::Update() {
    sl::Mesh* mesh = deformingMesh();
    if (!mesh)
        return;
    // Only x is read, so the scale is taken to be the same on each axis. AddDeformingForce reuses
    // this value between frames.
    uniformScale = transform().localScale().x;
    if (uniformScale == 0) {
        if (!zeroScaleReported_) {
            zeroScaleReported_ = true;
            sl::log::warning(className() + " on \"" + gameObject().name() +
                             "\": local scale x is 0, the squish waits for a non-zero scale");
        }
        return;
    }
    const float dt = sl::Time::deltaTime();
    // Someone may have replaced the mesh's arrays; the shape always has the
    // rest shape's vertex count.
    mesh->vertices.resize(vertices_.vertexCount());
    mesh->normals.resize(vertices_.vertexCount());
    // The step writes through bare pointers, which is why both arrays were sized to the vertex
    // count first. retentionFactor is 1 for the plain bodies and velocityModified for the slime
    // ones.
    vertices_.frameStep(dt, uniformScale, {springForce, damping, retentionFactor()},
                        mesh->vertices.data(), mesh->normals.data());
}

void DeformerBody::AddDeformingForce(sl::Vec3 point, float force) {
    if (!deformingMesh())
        return;
    // The vertices are kept in local space, so the world point must be converted before distances
    // to it mean anything.
    sl::Vec3 localPoint = transform().inverseTransformPoint(point);
    vertices_.addForce(localPoint, {force, forceReducer()}, sl::Time::deltaTime(), uniformScale);
}

SL_REGISTER(MeshDeformer);
SL_REGISTER(MeshDeformer2);
SL_REGISTER(MeshDeformerSlime);
SL_REGISTER(tarvoMeshDeformer);
