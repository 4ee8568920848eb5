/*
 * Joins touch input, a soft body and a rendered mesh. Scripts fill the buffers and call upload(),
 * which copies them to the mesh and restarts the body; from then on Update() turns fingers into
 * grabs, moves and pokes, steps the body and copies its vertices back. The buffers keep the shape
 * as uploaded, while the body holds the deformed one. Finger ids tie touching_ here to the grabs
 * in the body, so the two are released together.
 */
#include "game/slime/sim/SoftSlime.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_events.h"
#include "platform/visual/renderers.h"

void SoftSlime::describe(sl::ClassBuilder<SoftSlime>& c) {
    SL_BIND(c, regenerateOverTime);
    SL_BIND(c, regenerationSpeed);
    SL_BIND(c, pressDepth);
    SL_BIND(c, tapSeconds);
    SL_BIND(c, tapPixels);
    SL_BIND(c, pokeDepth);
    SL_BIND(c, pokeRadius);
    SL_BIND(c, stiffness);
    SL_BIND(c, stretchSound);
    SL_BIND(c, toggleRegeneration);
}

void SoftSlime::Awake() {
    touching_.reserve(slime::SoftBody::kMaxFingers);
    sl::MeshFilter* filter = getComponent<sl::MeshFilter>();
    if (!filter || !filter->sharedMesh)
        return;
    original_ = filter->sharedMesh;
    fillFrom(*original_);
    upload();
    // Set last, because the resize() inside fillFrom() clears the flag.
    holdsFullMesh_ = true;
}

// Position, rest and target start equal, so the body begins without strain. A vertex lacking a
// normal keeps the one resize() left, and one lacking a texture coordinate takes its own x and y
// instead.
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

// Values of vertices that remain are kept, and negative counts are taken as 0. The flag drops
// because a caller may now write another shape into the buffers.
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

// Call it after the buffers are filled: changes made to them later do not reach the body until the
// next call. Fingers held at that moment lose their grip and must land again, since a grab starts
// only on the frame a finger begins.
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
    // Blend shapes and submeshes of another shape no longer fit.
    mesh->blendShapes.clear();
    mesh->subMeshes.clear();

    // The body starts again from the buffers. Its table is the back of the
    // shape (the side away from the camera, +z).
    for (const Touching& t : touching_)
        body_.release(t.id);
    touching_.clear();
    // setMesh() comes first: it builds the particles that setShape() then fills with rest, target,
    // elasticity and lock.
    body_.setMesh(positions, triangles);
    wroteSettled_ = false;
    ++shapeVersion_;
    body_.setShape(restPositions, targetPositions, elasticity, lockWeight);
    float back = -1e30f;
    for (const sl::Vec3& p : targetPositions)
        back = std::max(back, p.z);
    // The body keeps dot(normal, x) at or above the offset, which here means z no greater than
    // back. With back 0.5 the offset is -0.5; a particle at z 0.6 gives -0.6, is 0.1 below and
    // returns to 0.5. An empty mesh gets an offset too low to matter.
    body_.settings.floorNormal = {0, 0, -1};
    body_.settings.floorOffset = positions.empty() ? -1e30f : -back;
}

// The collider gets the buffers' shape, not the deformed one, so it does not follow pulls and
// dents.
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
    upload();
    rebuild();
    holdsFullMesh_ = true;
}

// Indexes the body with the triangles buffer, so the buffer must be the one last uploaded. The
// outputs are written only on a hit.
bool SoftSlime::surfacePointUnder(sl::Vec2 screen, sl::Vec3& point, float& cameraDepth) const {
    sl::Camera* camera = sl::Camera::main();
    if (!camera || body_.vertexCount() == 0)
        return false;
    const sl::Ray ray = camera->screenPointToRay({screen.x, screen.y, 0});
    const sl::Mat4 toLocal = transform().worldToLocal();
    const sl::Vec3 origin = toLocal.transformPoint(ray.origin);
    // The direction is a world unit vector carried into object space and left unnormalised, so a
    // step of t is one world unit along the ray.
    const sl::Vec3 direction =
        toLocal.transformPoint(ray.origin + sl::normalize(ray.direction)) - origin;
    // Möller-Trumbore against the body's triangles as they are now.
    float nearest = 1e30f;
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const sl::Vec3 a = body_.vertexPosition(triangles[k]);
        const sl::Vec3 e1 = body_.vertexPosition(triangles[k + 1]) - a;
        const sl::Vec3 e2 = body_.vertexPosition(triangles[k + 2]) - a;
        const sl::Vec3 p = sl::cross(direction, e2);
        const float det = sl::dot(e1, p);
        // Near 0 the ray runs parallel to the triangle or the triangle has no area. Testing the
        // size and not the sign lets both faces count.
        if (std::fabs(det) < 1e-9f)
            continue;
        const float inv = 1.0f / det;
        const sl::Vec3 s = origin - a;
        const float u = sl::dot(s, p) * inv;
        if (u < 0 || u > 1)
            continue;
        const sl::Vec3 q = sl::cross(s, e1);
        const float v = sl::dot(direction, q) * inv;
        if (v < 0 || u + v > 1)
            continue;
        const float t = sl::dot(e2, q) * inv;
        if (t > 0 && t < nearest)
            nearest = t;
    }
    if (nearest >= 1e30f)
        return false;
    point = origin + direction * nearest;
    const sl::Vec3 world = transform().transformPoint(point);
    // Depth is measured along the camera's forward axis, not along the ray, because fingerPoint()
    // hands it to screenToWorldPoint() as the z.
    cameraDepth = sl::dot(world - camera->transform().position(), camera->transform().forward());
    return true;
}

// With the depth fixed at landing, a finger moves the surface in a plane parallel to the screen.
sl::Vec3 SoftSlime::fingerPoint(sl::Vec2 screen, float depth) const {
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        return {};
    return transform().inverseTransformPoint(camera->screenToWorldPoint({screen.x, screen.y, depth}));
}

void SoftSlime::followFingers() {
    const float dt = sl::Time::deltaTime();
    // Presses go in, and pokes push, along the line of sight.
    const sl::Camera* camera = sl::Camera::main();
    const sl::Vec3 in = camera ? transform().inverseTransformDirection(camera->transform().forward())
                               : sl::Vec3{0, 0, 1};
    for (const sl::Finger& finger : sl::inputSystem().fingers()) {
        auto it = std::find_if(touching_.begin(), touching_.end(),
                               [&](const Touching& t) { return t.id == finger.id; });
        // The continue below also covers a failed grab, so a finger that lands beside the slime
        // and slides onto it does not take hold.
        if (finger.began() && it == touching_.end()) {
            sl::Vec3 point;
            float depth = 0;
            // A finger on a button or panel is the interface's, not the slime's.
            if (touching_.size() < touching_.capacity() && !sl::ui::isPointerOverUi(finger.position) &&
                surfacePointUnder(finger.position, point, depth)) {
                if (body_.grab(finger.id, point)) {
                    // The grab starts at the touched point and its target is at once set
                    // pressDepth deeper; that offset is what presses the surface in.
                    body_.moveFinger(finger.id, point + in * pressDepth);
                    touching_.push_back({finger.id, depth, 0, 0, point});
                }
            }
            continue;
        }
        if (it == touching_.end())
            continue;
        it->heldSeconds += dt;
        it->travelledPixels += std::hypot(finger.delta.x, finger.delta.y);
        if (finger.isDown()) {
            body_.moveFinger(finger.id, fingerPoint(finger.position, it->depth) + in * pressDepth);
            continue;
        }
        body_.release(finger.id);
        // Both limits must hold. With the defaults, 0.2 seconds and 5 pixels make a poke, while
        // 0.3 seconds only lets go.
        if (it->heldSeconds <= tapSeconds && it->travelledPixels <= tapPixels)
            body_.poke(it->landedAt, in, pokeDepth, pokeRadius);
        touching_.erase(it);
    }
    // Fingers the input no longer lists (a cancelled touch) let go too.
    for (size_t i = 0; i < touching_.size();) {
        const sl::Finger* finger = sl::inputSystem().finger(touching_[i].id);
        if (finger) {
            ++i;
            continue;
        }
        body_.release(touching_[i].id);
        touching_.erase(touching_.begin() + static_cast<long>(i));
    }
}

// A finger held still already has a target about pressDepth from its touch; taking that off makes
// it count as no pull.
float SoftSlime::strongestPull() const {
    float most = 0;
    for (const Touching& t : touching_)
        most = std::max(most, body_.pullLength(t.id) - pressDepth);
    return std::max(0.0f, most);
}

void SoftSlime::playStretch() {
    sl::AudioSource* sound = stretchSound.get();
    if (!sound)
        return;
    const float pull = strongestPull();
    if (pull > 0.1f) {
        // Pitch is 1.15 at a pull of 0.75 and stops rising at 1.5, from a pull of 1.5 on. It is
        // set each frame, but play() is called only when silent, so the sound does not restart.
        sound->setPitch(0.8f + 0.7f * std::min(1.0f, pull / 1.5f));
        if (!sound->isPlaying())
            sound->play();
    } else if (sound->isPlaying()) {
        sound->stop();
    }
}

void SoftSlime::writeFrame() {
    sl::MeshFilter* filter = getComponent<sl::MeshFilter>();
    if (!filter || !filter->sharedMesh)
        return;
    sl::Mesh* mesh = filter->mesh();
    if (mesh->vertexCount() != body_.vertexCount())
        return;
    // The frame in which the body settles is still written once; after that the mesh is left alone
    // until the body wakes.
    if (body_.settled() && wroteSettled_)
        return;
    body_.writeVertices(mesh->vertices, mesh->normals);
    wroteSettled_ = body_.settled();
}

// Fingers go before the step so this frame's targets drive it, and the mesh is written after it so
// the picture does not lag.
void SoftSlime::Update() {
    if (body_.vertexCount() == 0)
        return;
    followFingers();
    body_.regenerationOn = regenerateOverTime;
    body_.settings.regeneration = regenerationSpeed;
    body_.settings.shapeStiffness = 120 * stiffness;
    body_.step(sl::Time::deltaTime());
    writeFrame();
    playStretch();
}

SL_REGISTER(SoftSlime);
