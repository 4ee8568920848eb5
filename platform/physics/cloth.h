// A small deterministic cloth: a square grid of points held together by
// distance constraints, falling under gravity and resting on the colliders
// beneath it. The physics world steps it at its fixed step, after the rigid
// bodies, in headless runs as in the window; the same inputs give the same
// shape on every run.
//
// The grid is `resolution` x `resolution` points spanning `size` in the
// object's local x-z plane. It is drawn through the object's MeshFilter and
// MeshRenderer: the cloth writes its shape into the filter's
// own mesh (replacing whatever mesh the filter named), in object space, so
// a disabled cloth keeps its last shape and moves rigidly with its object.
//
// Each step (Verlet integration, position-based constraints):
//   v = (x - x_prev + a dt^2) * (1 - damping)^dt     a = gravity + externalAcceleration
//   x += v, then `kIterations` passes over the constraints in a fixed order:
//   structural and shear neighbours pulled to their rest length by
//   stretchingStiffness, points two apart by bendingStiffness.
// Damping is the fraction of speed lost per second, as for Rigidbody.drag;
// 1 holds the cloth where it is (the game's "settle now").
//
// Collisions: each point's move in the step is a ray (from where it was to
// where it ended, `thickness` longer) against the non-trigger colliders
// whose bounds meet the cloth's; a point that would reach a surface is put
// `thickness` off the surface's plane, and Coulomb friction on that push
// shortens its slide by friction x push (a sheet rests on slopes up to
// atan(friction)); that move is checked again (a curved surface may be crossed
// elsewhere), and a point that still cannot move stays where it was. A
// point that starts a step outside every collider therefore never ends
// inside one. Colliders of the cloth's own object and its children are ignored.
// The cloth does not push bodies back.
//
// The points live in world space but belong to their object: when the
// object moves (a script, a tween, a parent such as the bowl it lies in),
// the points are carried along before the next step, keeping their place
// and speed in the object's frame; an object that stays put changes
// nothing. Enabling starts the simulation from the shape as drawn now (at
// rest); disabling freezes it.
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sl {

class Collider;
class Mesh;

class Cloth : public Component {
public:
    static void describe(ClassBuilder<Cloth>& c);

    float damping = 0.5f;             // fraction of speed lost per second, 0..1
    float stretchingStiffness = 1;    // 0..1, neighbours
    float bendingStiffness = 1;       // 0..1, points two apart
    bool useGravity = true;
    Vec3 externalAcceleration{};      // world units per second squared
    Vec2 size{1, 1};                  // local x and z extent
    int resolution = 12;              // points per side, at least 2
    float thickness = 0.02f;          // kept off surfaces
    float friction = 0.8f;            // Coulomb coefficient against surfaces

    static constexpr int kIterations = 8;

    int pointCount() const { return static_cast<int>(points_.size()); }
    // World positions of the grid points, row by row along z.
    const std::vector<Vec3>& points() const { return points_; }
    // Largest distance a point moved in the last step, per second.
    float maxSpeed() const { return maxSpeed_; }
    int stepsRun() const { return stepsRun_; }

    // One step of dt seconds (the physics world calls it).
    void simulate(float dt, const std::vector<Collider*>& colliders);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Link {
        int a, b;
        float rest;
        bool bend;
    };
    // Builds the grid and the drawn mesh again when size or resolution
    // changed since they were built (a script may set them after Awake).
    void ensureGrid();
    void buildGrid();
    void buildMesh();
    void startFromDrawnShape();
    void followObject();
    // The nearest of the nearby colliders on the segment from -> to (made
    // `extra` longer), its normal turned to face `from`.
    bool firstHit(Vec3 from, Vec3 to, float extra, struct RaycastHit& hit) const;
    void collide(int i);
    void nearbyColliders(const std::vector<Collider*>& all, float margin);
    void writeMesh();

    Mesh* mesh_ = nullptr;  // the filter's own mesh
    Vec2 builtSize_;
    int builtResolution_ = 0;
    std::vector<Vec3> local_;  // grid at rest, object space
    std::vector<Vec3> points_, previous_, stepStart_;
    std::vector<Link> links_;
    Mat4 placedWith_;  // the object's pose the points were last carried to
    std::vector<Collider*> near_;
    bool restart_ = true;
    float maxSpeed_ = 0;
    int stepsRun_ = 0;
};

}  // namespace sl
