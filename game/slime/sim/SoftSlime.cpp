#include "game/slime/sim/SoftSlime.h"

#include "platform/physics/collider.h"
#include "platform/visual/renderers.h"

void SoftSlime::describe(sl::ClassBuilder<SoftSlime>& c) {
    SL_BIND(c, regenerateOverTime);
    SL_BIND(c, regenerationSpeed);
}

void SoftSlime::Awake() {
    sl::MeshFilter* filter = getComponent<sl::MeshFilter>();
    if (!filter || !filter->sharedMesh)
        return;
    original_ = filter->sharedMesh;
    fillFrom(*original_);
    holdsFullMesh_ = true;
}

void SoftSlime::fillFrom(const sl::Mesh& mesh) {
    resize(mesh.vertexCount(), mesh.triangleCount());
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        sl::Vec3 p = mesh.vertices[i];
        positions[i] = restPositions[i] = targetPositions[i] = p;
        if (i < static_cast<int>(mesh.normals.size()))
            normals[i] = mesh.normals[i];
        uv0[i] = i < static_cast<int>(mesh.uvs.size())
                     ? sl::Vec4{mesh.uvs[i].x, mesh.uvs[i].y, 0, 0}
                     : sl::Vec4{p.x, p.y, 0, 0};
    }
    triangles.assign(mesh.triangles.begin(), mesh.triangles.begin() + 3 * mesh.triangleCount());
}

void SoftSlime::resize(int vertexCount, int triangleCount) {
    const size_t n = static_cast<size_t>(vertexCount < 0 ? 0 : vertexCount);
    positions.resize(n);
    normals.resize(n, sl::Vec3{0, 0, -1});
    uv0.resize(n);
    restPositions.resize(n);
    targetPositions.resize(n);
    elasticity.resize(n, 1.0f);
    lockWeight.resize(n, 1.0f);
    triangles.resize(static_cast<size_t>(triangleCount < 0 ? 0 : 3 * triangleCount));
    holdsFullMesh_ = false;
}

void SoftSlime::upload() {
    sl::MeshFilter* filter = getComponent<sl::MeshFilter>();
    if (!filter)
        return;
    if (!filter->sharedMesh)
        filter->sharedMesh = std::make_shared<sl::Mesh>();
    sl::Mesh* mesh = filter->mesh();
    mesh->vertices = positions;
    mesh->normals = normals;
    mesh->uvs.resize(uv0.size());
    for (size_t i = 0; i < uv0.size(); ++i)
        mesh->uvs[i] = {uv0[i].x, uv0[i].y};
    mesh->triangles = triangles;
    // Blend shapes of another shape no longer fit.
    mesh->blendShapes.clear();
}

void SoftSlime::rebuild() {
    if (auto* collider = getComponent<sl::MeshCollider>()) {
        std::vector<sl::Vec2> uvs(uv0.size());
        for (size_t i = 0; i < uv0.size(); ++i)
            uvs[i] = {uv0[i].x, uv0[i].y};
        collider->setMesh(positions, triangles, uvs);
    }
}

void SoftSlime::rebuildFullMesh(bool force) {
    if (!original_ || (holdsFullMesh_ && !force))
        return;
    fillFrom(*original_);
    holdsFullMesh_ = true;
    upload();
    rebuild();
}

void SoftSlime::Update() {
    if (!regenerateOverTime || positions.empty())
        return;
    const float rate = regenerationSpeed * sl::Time::deltaTime();
    bool moved = false;
    for (size_t i = 0; i < positions.size(); ++i) {
        float t = sl::clamp01(rate * elasticity[i] * lockWeight[i]);
        sl::Vec3 step = (targetPositions[i] - positions[i]) * t;
        if (step.x != 0 || step.y != 0 || step.z != 0) {
            positions[i] += step;
            moved = true;
        }
    }
    if (moved)
        upload();
}

SL_REGISTER(SoftSlime);
