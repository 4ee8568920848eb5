/*
 * Turns control points and sizes into a smooth curve and a round tube mesh around it. evaluate()
 * and sizeAt() run the same blend, one over points and the other over diameters, so thickness
 * follows the curve. tube() samples both and hands the results to buildTube(), then keeps the mesh
 * with a copy of its inputs. Edits only change the fields; the next tube() or tubeVersion() call
 * notices the difference and rebuilds.
 */
#include "platform/visual/spline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sl {

void Spline::describe(ClassBuilder<Spline>& c) {
    SL_BIND(c, points);
    SL_BIND(c, sizes);
    SL_BIND(c, size);
    SL_BIND(c, type);
    SL_BIND(c, useWorldSpace);
    SL_BIND(c, closed);
    SL_BIND(c, material);
    SL_BIND(c, samplesPerSegment);
    SL_BIND(c, sides);
    c.method("SetType", &Spline::setType);
}

void Spline::setPoint(int index, Vec3 p) {
    if (index == pointCount()) {
        points.push_back(p);
        return;
    }
    points[index] = p;
}

void Spline::setPointWorld(int index, Vec3 p) {
    setPoint(index, useWorldSpace ? p : transform().inverseTransformPoint(p));
}

void Spline::removePoint(int index) {
    (void)points[index];  // checks the index
    points.erase(points.begin() + index);
    // The sizes list may be shorter than the points list; erasing the same slot in both keeps
    // later sizes with their own points.
    if (sizes.has(index))
        sizes.erase(sizes.begin() + index);
}

void Spline::setSize(int index, float diameter) {
    // One past the last point is accepted, so a size can be set before its point is appended.
    if (index < 0 || index > pointCount())
        (void)points[index];  // the index error a script sees
    // Gaps take the present `size`: with no sizes yet and size 0.1, setSize(2, 0.3) stores 0.1,
    // 0.1, 0.3, and later changes of `size` no longer reach those slots.
    if (index >= sizes.count())
        sizes.resize(static_cast<size_t>(index) + 1, size);
    sizes[index] = diameter;
}

float Spline::getSize(int index) const {
    (void)points[index];
    return sizes.has(index) ? sizes[index] : size;
}

void Spline::setType(const std::string& curveType) {
    if (curveType != kCatmullRom && curveType != kBSpline)
        throw ScriptError("spline type \"" + curveType + "\": expected \"" + kCatmullRom +
                          "\" or \"" + kBSpline + "\"");
    type = curveType;
}

void Spline::Awake() {
    if (type != kCatmullRom && type != kBSpline) {
        log::warning("Spline on \"" + gameObject().name() + "\": unknown type \"" + type +
                     "\", drawn as " + kCatmullRom);
        type = kCatmullRom;
    }
}

namespace {

// The four control values around a segment and where in it t falls.
struct Segment {
    int first;  // index of the first of the four values (may be out of range)
    float u;    // 0..1 within the segment
};

// Segments: Catmull-Rom runs between neighbouring points (n - 1 open, n
// closed); the clamped open B-spline has n + 1 windows of four values
// (first and last repeated), the closed one n.
Segment segmentAt(int n, bool closed, bool bSpline, float t) {
    // Open Catmull-Rom with 4 points has 3 segments: t = 0.5 scales to 1.5, giving segment 1,
    // first = 0 and u = 0.5, halfway between points 1 and 2.
    const int segments = bSpline ? (closed ? n : n + 1) : (closed ? n : n - 1);
    const float scaled = clamp01(t) * static_cast<float>(segments);
    // t = 1 would land one past the last segment; the cap keeps it in the last one with u = 1, the
    // curve's end.
    const int seg = std::min(static_cast<int>(scaled), segments - 1);
    // An open B-spline starts two early: with clamped indices its first window is 0, 0, 0, 1,
    // whose weights at u = 0 put the curve exactly on point 0.
    const int offset = bSpline && !closed ? -2 : -1;
    return {seg + offset, scaled - static_cast<float>(seg)};
}

// Blends four values: the Catmull-Rom spline through p1..p2, or the
// uniform cubic B-spline of p0..p3.
template <class T>
T blend4(T p0, T p1, T p2, T p3, float u, bool bSpline) {
    const float u2 = u * u, u3 = u2 * u;
    // The four weights add up to 1; at u = 0 they are 1/6, 4/6, 1/6 and 0, so neighbours pull the
    // curve away from the middle point.
    if (bSpline) {
        const float w0 = (1 - u) * (1 - u) * (1 - u) / 6;
        const float w1 = (3 * u3 - 6 * u2 + 4) / 6;
        const float w2 = (-3 * u3 + 3 * u2 + 3 * u + 1) / 6;
        const float w3 = u3 / 6;
        return p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
    }
    // At u = 0 this is p1 and at u = 1 it is p2; p0 and p3 only shape the way between.
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

template <class T, class At>
T curveValue(int n, bool closed, bool bSpline, float t, At at) {
    // C++'s % keeps the sign of its left side, so n is added before the second %: for n = 4, i =
    // -1 becomes 3. An open curve repeats its end values instead.
    auto index = [&](int i) { return closed ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); };
    const Segment s = segmentAt(n, closed, bSpline, t);
    return blend4<T>(at(index(s.first)), at(index(s.first + 1)), at(index(s.first + 2)),
                     at(index(s.first + 3)), s.u, bSpline);
}

}  // namespace

Vec3 Spline::evaluate(float t) const {
    const int n = pointCount();
    if (n == 0)
        return Vec3::zero();
    // An open Catmull-Rom through one point has no segments, so segmentAt() must not see n = 1.
    if (n == 1)
        return points[0];
    return curveValue<Vec3>(n, closed, isBSpline(), t, [this](int i) { return points[i]; });
}

float Spline::sizeAt(float t) const {
    const int n = pointCount();
    if (n == 0)
        return size;
    if (n == 1)
        return getSize(0);
    return curveValue<float>(n, closed, isBSpline(), t, [this](int i) { return getSize(i); });
}

std::vector<Vec3> Spline::sample(int count) const {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i)
        out.push_back(evaluate(count > 1 ? static_cast<float>(i) / (count - 1) : 0));
    return out;
}

// Version 0 means never built. useWorldSpace and material are left out because they do not alter
// the mesh; a new field that does must be added here and to TubeInputs, or edits to it leave a
// stale tube.
bool Spline::builtFromCurrent() const {
    return tubeVersion_ != 0 && built_.points == points && built_.sizes == sizes &&
           built_.size == size && built_.type == type && built_.closed == closed &&
           built_.samplesPerSegment == samplesPerSegment && built_.sides == sides;
}

const Mesh& Spline::tube() const {
    // Compared in place, so a still spline's frame copies nothing.
    if (builtFromCurrent())
        return tube_;
    built_ = {points, sizes, size, type, closed, samplesPerSegment, sides};
    // Numbers unique across splines, so a renderer's cache keyed by the
    // tube's address never mistakes a new spline for an old one.
    static uint64_t nextTubeVersion = 1;
    tubeVersion_ = nextTubeVersion++;
    tube_ = Mesh{};
    tube_.name = gameObject().name() + " tube";
    const int n = pointCount();
    if (n < 2)
        return tube_;
    const int segments = isBSpline() ? (closed ? n : n + 1) : (closed ? n : n - 1);
    // An open line needs one extra sample for its far end: 3 Catmull-Rom points at 8 per segment
    // give 17. Closed, they give 24, as t stops short of 1 and the last ring joins the first.
    const int count = std::max(2, segments * std::max(1, samplesPerSegment) + (closed ? 0 : 1));
    std::vector<Vec3> centres;
    std::vector<float> diameters;
    for (int i = 0; i < count; ++i) {
        const float t =
            closed ? static_cast<float>(i) / count : static_cast<float>(i) / (count - 1);
        centres.push_back(evaluate(t));
        // Catmull-Rom can dip below its inputs: sizes 1, 0, 0, 1 give -0.125 halfway along the
        // middle segment, which would turn the ring inside out.
        diameters.push_back(std::max(0.0f, sizeAt(t)));
    }
    buildTube(centres, diameters, sides, closed, tube_);
    return tube_;
}

uint64_t Spline::tubeVersion() const {
    (void)tube();
    return tubeVersion_;
}

void buildTube(const std::vector<Vec3>& rawCentres, const std::vector<float>& rawDiameters,
               int sides, bool closedLoop, Mesh& out) {
    out.vertices.clear();
    out.normals.clear();
    out.uvs.clear();
    out.triangles.clear();
    // Drop repeated centres: a direction needs two different points.
    std::vector<Vec3> centres;
    std::vector<float> radii;
    for (size_t i = 0; i < rawCentres.size(); ++i) {
        if (!centres.empty() && length(rawCentres[i] - centres.back()) < 1e-6f)
            continue;
        centres.push_back(rawCentres[i]);
        radii.push_back((i < rawDiameters.size() ? rawDiameters[i] : 0) * 0.5f);
    }
    const int n = static_cast<int>(centres.size());
    sides = std::max(3, sides);
    if (n < 2)
        return;
    auto tangentAt = [&](int i) {
        const Vec3 a = centres[i > 0 ? i - 1 : (closedLoop ? n - 1 : 0)];
        const Vec3 b = centres[i < n - 1 ? i + 1 : (closedLoop ? 0 : n - 1)];
        return normalize(b - a);
    };
    // A first side axis perpendicular to the first tangent.
    Vec3 t0 = tangentAt(0);
    // Crossing with an axis nearly parallel to the tangent leaves almost no length, so a steep
    // line uses x instead of up.
    Vec3 side = cross(t0, std::fabs(t0.y) < 0.9f ? Vec3::up() : Vec3{1, 0, 0});
    side = normalize(side);
    for (int i = 0; i < n; ++i) {
        const Vec3 t = tangentAt(i);
        // Parallel transport: keep the side axis, minus its part along t.
        Vec3 s = side - t * dot(side, t);
        if (length(s) < 1e-6f)
            s = cross(t, Vec3{1, 0, 0});
        side = normalize(s);
        const Vec3 up = cross(t, side);
        // Each ring has sides + 1 vertices; the last sits on the first but has u = 1, so a texture
        // does not run backwards across the seam.
        for (int k = 0; k <= sides; ++k) {
            const float angle = static_cast<float>(k) / sides * 2 * kPi;
            const Vec3 dir = side * std::cos(angle) + up * std::sin(angle);
            out.vertices.push_back(centres[i] + dir * radii[i]);
            out.normals.push_back(dir);
            out.uvs.push_back({static_cast<float>(k) / sides, static_cast<float>(i) / (n - 1)});
        }
    }
    const int row = sides + 1;
    const int rings = closedLoop ? n : n - 1;
    for (int i = 0; i < rings; ++i) {
        const int a0 = i * row, b0 = ((i + 1) % n) * row;
        for (int k = 0; k < sides; ++k) {
            const int a = a0 + k, b = b0 + k;
            out.triangles.insert(out.triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    if (closedLoop)
        return;
    // End caps: a fan from each end's centre, facing out along the line.
    for (int end = 0; end < 2; ++end) {
        const int ring = end == 0 ? 0 : n - 1;
        const Vec3 normal = tangentAt(ring) * (end == 0 ? -1.0f : 1.0f);
        const int centre = out.vertexCount();
        out.vertices.push_back(centres[ring]);
        out.normals.push_back(normal);
        out.uvs.push_back({0.5f, end == 0 ? 0.0f : 1.0f});
        const int first = out.vertexCount();
        // The rim is copied because a cap needs flat normals while the wall's point outwards. With
        // 2 centres and 3 sides the walls use indices 0 to 7, the first cap's centre is 8 and its
        // rim 9 to 12.
        for (int k = 0; k <= sides; ++k) {
            out.vertices.push_back(out.vertices[ring * row + k]);
            out.normals.push_back(normal);
            out.uvs.push_back(out.uvs[ring * row + k]);
        }
        for (int k = 0; k < sides; ++k) {
            if (end == 0)
                out.triangles.insert(out.triangles.end(), {centre, first + k + 1, first + k});
            else
                out.triangles.insert(out.triangles.end(), {centre, first + k, first + k + 1});
        }
    }
}

SL_REGISTER(Spline);

}  // namespace sl
