#pragma once
/// MeshGenerator: turns a terrain region's field into a flat surface mesh (marching squares with edge
/// interpolation) and a wall mesh that hangs a band of quads below every outline of the surface. Every
/// build starts from scratch; working buffers are kept between builds so that a rebuild does not allocate
/// beyond the two new meshes it hands out.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "terrain/MeshNodes.h"
#include "terrain/OutlineList.h"
#include "terrain/SquareGrid.h"
#include "terrain/TerrainMap.h"
#include "terrain/TriangleDictionary.h"
#include "terrain/VertexSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game
{

/// The mesh builder of a terrain region (a component beside its RegionGenerator).
class MeshGenerator : public engine::Component
{
    ENGINE_COMPONENT(MeshGenerator)
public:
    /// The node types of the builder, under the names the region code uses.
    using Node = meshing::Node;
    using ControlNode = meshing::ControlNode;
    using Square = meshing::Square;
    using SquareGrid = meshing::SquareGrid;
    using Triangle = meshing::Triangle;

    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// Grid of the last build.
    SquareGrid squareGrid;
    /// Holder that shows the wall mesh (a separate object of the region template).
    engine::Handle<engine::MeshFilter> walls;
    /// Depth of the wall band along +z.
    float wallHeight = 0.5f;
    /// For each vertex index, the triangles that use it in creation order (derived from `triangles`).
    meshing::TriangleDictionary triangleDictionary{triangles, mBuildCount};
    /// Closed outline loops of the last build; each repeats its first index at the end.
    meshing::OutlineList outlines;
    /// Vertices taken by an outline or known to be interior.
    meshing::VertexSet checkedVertices;
    /// Surface vertices of the last build.
    std::vector<engine::Vector3> vertices;
    /// Surface triangle indices of the last build, three a triangle.
    std::vector<int> triangles;
    // NOLINTEND(readability-identifier-naming)

    /// Called by RegionGenerator after every change of its field: rebuilds both meshes from pMap (indexed
    /// [x, y]) at spacing pSquareSize, hands the surface to this object's MeshFilter and the walls to
    /// `walls` (each when present). Results depend on the field only.
    void GenerateMesh(const TerrainMap& pMap, float pSquareSize);

    /// Whether exactly one triangle of vertex pA also uses pB: an edge of the outline. A query on the last
    /// build; the build itself finds outline edges without searching.
    bool IsOutlineEdge(int pA, int pB) const;

    /// Wall vertices of the last build: four a quad, in outline order.
    const std::vector<engine::Vector3>& WallVertices() const { return mWallVertices; }
    /// Wall triangle indices of the last build, six a quad.
    const std::vector<int>& WallTriangles() const { return mWallTriangles; }
    /// The surface mesh of the last build (null before the first).
    const std::shared_ptr<engine::Mesh>& SurfaceMesh() const { return mSurfaceMesh; }
    /// The wall mesh of the last build (null before the first).
    const std::shared_ptr<engine::Mesh>& WallMesh() const { return mWallMesh; }
    /// Number of builds so far.
    std::uint64_t BuildCount() const { return mBuildCount; }

    /// Called by prefab loading and cloning: `walls` and `wallHeight`.
    void Visit(engine::FieldVisitor& pVisitor) override;

private:
    /// Write positions and buffers of the surface pass, held in locals for the length of one build.
    struct BuildCursor;

    /// Emits the polygon of square (pX, pY) for its configuration (1..15); out of line so that the solid
    /// squares' loop keeps its state in registers.
    [[gnu::noinline]] void TriangulateSquare(BuildCursor& pCursor, int pX, int pY, int pConfiguration) const;
    /// Gives the points of configuration TConfiguration's polygon their vertices, fans it into triangles
    /// and notes its iso segments.
    template <int TConfiguration> void TriangulateConfiguration(BuildCursor& pCursor, int pX, int pY) const;
    /// The vertex of slot TSlot of square (pX, pY), given one if it has none yet.
    template <int TSlot> int AssignVertcis(BuildCursor& pCursor, int pX, int pY) const;
    void CreateTriangle(BuildCursor& pCursor, int pA, int pB, int pC) const;
    void CalculateMeshOutlines();
    /// CalculateMeshOutlines for an open border ring, where the iso segments are the outline edges.
    void CalculateIsoOutlines();
    void FollowOutline(int pVertex);
    int GetConnectedOutlineVertex(int pVertex) const;
    void CreateWallMesh();
    /// Outline neighbours for fields whose border ring holds solid nodes: counts every triangle edge.
    void CountEdgeUses();

    std::uint64_t mBuildCount = 0;
    /// True when the field's border ring is open: outline edges are then exactly the iso segments.
    bool mIsoOutlines = true;
    /// Per vertex, its outline neighbours (iso segments), the one from the earlier square first; -1 none.
    std::vector<int> mIsoNeighbours;
    /// Per vertex, its distinct triangle neighbours in first-use order with use counts (border-ring case).
    std::vector<int> mEdgeNeighbours;
    std::vector<std::uint8_t> mEdgeUses;
    std::vector<std::uint8_t> mEdgeCount;
    /// Configurations of the squares of the column being built.
    std::vector<int> mConfigurations;
    std::vector<engine::Vector3> mWallVertices;
    std::vector<int> mWallTriangles;
    std::shared_ptr<engine::Mesh> mSurfaceMesh;
    std::shared_ptr<engine::Mesh> mWallMesh;
};

} // namespace game
