// A spline whose control points are set by index, each with a size, drawn
// as a round tube through (or along) them in its material's colour: the
// cream line laid on a slime, a melted lipstick.
//
//   - Spline: {points: [[0, 0, 0], [1, 1, 0]], sizes: [0.1, 0.2], size: 0.1,
//              type: bSpline, useWorldSpace: false, closed: false,
//              material: "materials/cream"}
//
// Decisions a reader may question:
// - Two curve types. "catmullRom" passes through every point (a path to
//   move along); "bSpline" is the uniform cubic B-spline, which smooths
//   the points out and only touches the first and last (its ends are
//   clamped by repeating them), so a line laid point by point from noisy
//   ray hits comes out soft.
// - Points are in the object's local space unless `useWorldSpace`, like
//   LineRenderer; setPointWorld() converts a world point for either.
// - A point without a size of its own (past the end of `sizes`) takes
//   `size`. Sizes are diameters and are blended along the curve with the
//   same weights as the points.
// - The tube is built on the CPU from the curve (a ring of `sides` around
//   each sample, frames carried along the curve so it never twists) and
//   kept until the points, sizes or settings change, so an unchanged
//   spline costs nothing per frame and stays on the GPU.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/list.h"
#include "platform/core/math.h"
#include "platform/visual/material.h"
#include "platform/visual/mesh.h"

namespace sl {

class Spline : public Component {
public:
    static void describe(ClassBuilder<Spline>& c);

    static constexpr const char* kCatmullRom = "catmullRom";
    static constexpr const char* kBSpline = "bSpline";

    List<Vec3> points;
    List<float> sizes;  // per point; missing ones take `size`
    float size = 0.1f;
    std::string type = kCatmullRom;
    bool useWorldSpace = false;
    bool closed = false;
    // The tube's colour; none: the first material of a renderer on the
    // object, else white.
    std::shared_ptr<Material> material;
    int samplesPerSegment = 8;
    int sides = 12;

    int pointCount() const { return points.count(); }
    // Setting one past the end appends; further out is an index error.
    void setPoint(int index, Vec3 p);
    // `p` in world coordinates, stored in the spline's own space.
    void setPointWorld(int index, Vec3 p);
    Vec3 getPoint(int index) const { return points[index]; }
    void removePoint(int index);
    // Index out of range (more than one past the end) is an index error.
    void setSize(int index, float diameter);
    float getSize(int index) const;
    // "catmullRom" or "bSpline"; anything else is a script error.
    void setType(const std::string& curveType);
    bool isBSpline() const { return type == kBSpline; }

    // A point on the curve, t from 0 (start) to 1 (end, or back to the
    // start when closed), in the spline's own space.
    Vec3 evaluate(float t) const;
    // The size there.
    float sizeAt(float t) const;
    // `count` points spread evenly in t, for drawing.
    std::vector<Vec3> sample(int count) const;

    // The tube in the spline's space (empty below two points), and a number
    // that changes whenever it is rebuilt.
    const Mesh& tube() const;
    uint64_t tubeVersion() const;

    // An unknown `type` from the scene is reported and drawn as Catmull-Rom.
    void Awake() override;

private:
    struct TubeInputs {
        std::vector<Vec3> points;
        std::vector<float> sizes;
        float size = 0;
        std::string type;
        bool closed = false;
        int samplesPerSegment = 0, sides = 0;
    };
    bool builtFromCurrent() const;

    mutable TubeInputs built_;
    mutable Mesh tube_;
    mutable uint64_t tubeVersion_ = 0;
};

// A round tube along `centres` with the given diameters: `sides` vertices
// around each centre, joined ring to ring, with closed ends. Frames are
// carried along the line (the side axis of one ring is the last one's with
// its along-line part removed), so the tube does not twist.
void buildTube(const std::vector<Vec3>& centres, const std::vector<float>& diameters, int sides,
               bool closedLoop, Mesh& out);

}  // namespace sl
