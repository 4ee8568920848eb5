// A decoration emitter on the simulated slime: glitter flecks, beads,
// stars, hearts or sprinkles stuck on its surface. `fill` (0 to 1) is how
// much of `maxPieces` is out.
//
// Piece k is placed by a seeded scatter that depends on k alone: a triangle
// of the slime picked by area (of the target shape, so a pulled patch does
// not gather more), a point in it in barycentric coordinates, a turn, a
// colour and a size. Raising `fill` adds pieces and lowering it removes the
// last ones; the others stay where they are. Each frame every piece is put
// back on its triangle as the slime now has it, so pieces ride the
// deforming surface and spread apart where it stretches.
//
// The pieces are drawn as one mesh on this object, a submesh per material
// of its MeshRenderer (piece k takes one of them), so any number of pieces
// costs one draw per colour. With no `slime` set, the first simulated slime
// of the scene is used.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/script.h"
#include "platform/visual/mesh.h"

class SoftSlime;

class DecorationSpawner : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DecorationSpawner>& c);

    float fill = 0;
    int maxPieces = 200;
    std::string piece = "fleck";  // fleck, bead, star, heart, sprinkle
    float size = 0.06f;           // across, slime units
    int seed = 1;
    sl::Ref<SoftSlime> slime;

    void setFill(float value) { fill = value < 0 ? 0 : (value > 1 ? 1 : value); }
    int pieceCount() const { return static_cast<int>(fill * static_cast<float>(maxPieces) + 0.5f); }

    void LateUpdate() override;

    // Piece k: its triangle of the slime, and where it sits on the slime now
    // (the slime's object space). Valid after a LateUpdate.
    int pieceTriangle(int k) const { return placed_[static_cast<size_t>(k)].triangle; }
    sl::Vec3 pieceAnchor(int k) const;
    int placedCount() const { return static_cast<int>(placed_.size()); }

private:
    struct Placed {
        int triangle;
        float b0, b1;  // barycentric weights of the first two corners
        float turn;    // radians about the normal
        float scale;
        int colour;
    };

    SoftSlime* theSlime();
    void scatter(const SoftSlime& body, int count, int colours);
    void writeMesh(const SoftSlime& body);

    struct PieceShape {
        std::vector<sl::Vec2> ring;  // the outline round the centre, radius about 1
        float lift = 0;              // how far the centre stands off, times size
    };

    std::vector<Placed> placed_;
    PieceShape shape_;        // for shapeOf_
    std::string shapeOf_;     // the `piece` shape_ was made for
    static PieceShape shapeFor(const std::string& piece);
    std::vector<float> areaSum_;  // running triangle areas of the target shape
    std::vector<int> order_;      // placed_ indices grouped by colour
    int scatteredFor_ = -1;       // the slime's shape version
    int colours_ = 0;
    bool relayout_ = true;  // the piece list changed: triangles to lay again
};
