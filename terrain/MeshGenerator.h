#pragma once
/// MeshGenerator: turns a terrain region's field into a flat surface mesh (marching squares with edge
/// interpolation) and a wall mesh that hangs a band of quads below every outline of the surface. Builds
/// are requested by the region and run once, when an output is next read or drawn. Every build starts
/// from scratch, writing straight into the two engine meshes it keeps for its whole life; their buffers
/// and the working buffers keep their capacity, so a rebuild no larger than an earlier one allocates
/// nothing. Normals come in closed form: the surface faces -Z, each wall quad faces out of its edge. The
/// walls' normals are left to the first reader of the wall mesh: drawing shows the drawn walls, which
/// carry their own, so a rebuild that is only drawn never computes them.

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshSource.h"
#include "terrain/DrawnForms.h"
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

class RegionGenerator;

/// The mesh builder of a terrain region (a component beside its RegionGenerator).
class MeshGenerator : public engine::MeshSource
{
    ENGINE_COMPONENT(MeshGenerator)
public:
    /// The node types of the builder, under the names the region code uses.
    using Node = meshing::Node;
    using ControlNode = meshing::ControlNode;
    using Square = meshing::Square;
    using SquareGrid = meshing::SquareGrid;
    using Triangle = meshing::Triangle;

    /// The normal of every surface vertex: polygons run clockwise with x right and y up, so the flat
    /// surface faces -Z, toward a camera that looks along +Z.
    static constexpr engine::Vector3 kSurfaceNormal{0.0f, 0.0f, -1.0f};

    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// Holder that shows the wall mesh (a separate object of the region template).
    engine::Handle<engine::MeshFilter> walls;
    /// Depth of the wall band along +z.
    float wallHeight = 0.5f;
    /// Whether the meshes carry normals: lit drawing needs them, unlit terrain can do without.
    bool buildNormals = true;
    // NOLINTEND(readability-identifier-naming)

    /// Called by RegionGenerator whenever its field changes: the meshes are rebuilt from pRegion's `map`
    /// and `scale` as they are when an output is next read or drawn, once however many requests come
    /// before. Makes this builder the source of both holders' meshes, so that drawing them builds too.
    void RequestBuild(RegionGenerator& pRegion);
    /// Whether a requested build has not run yet.
    bool BuildPending() const { return mBuildPending; }
    /// Called before the outputs are read (by the accessors below and by both MeshFilters' GetMesh): runs
    /// the requested build, if any, and gives the wall mesh its normals if they are owed; a request whose
    /// region is gone lapses.
    void EnsureBuilt() override;
    /// Called by the renderer: the surface is drawn as DrawnSurface(), the walls as DrawnWalls(); runs
    /// the requested build but leaves the wall mesh's normals owed.
    const std::shared_ptr<engine::Mesh>& DrawnMesh(const std::shared_ptr<engine::Mesh>& pHeld) override;
    /// The surface as drawn: the solid squares merged into rectangles (DrawnForms), made from the current
    /// build when first asked for after it.
    const std::shared_ptr<engine::Mesh>& DrawnSurface();
    /// The walls as drawn: each straight run of quads one quad (DrawnForms), made as DrawnSurface is.
    const std::shared_ptr<engine::Mesh>& DrawnWalls();

    /// Builds both meshes now from pMap (indexed [x, y]) at spacing pSquareSize, superseding a pending
    /// request, and hands the surface to this object's MeshFilter and the walls to `walls` (each when
    /// present). Results depend on the field only. The wall mesh's normals follow when it is next read.
    void GenerateMesh(const TerrainMap& pMap, float pSquareSize);

    /// Whether exactly one triangle of vertex pA also uses pB: an edge of the outline. A query on the
    /// current build; the build itself finds outline edges without searching.
    bool IsOutlineEdge(int pA, int pB);

    /// Grid of the current build.
    const SquareGrid& Grid();
    /// Surface vertices of the current build (those of SurfaceMesh()).
    const std::vector<engine::Vector3>& Vertices();
    /// Surface triangle indices of the current build, three a triangle.
    const std::vector<int>& Triangles();
    /// For each vertex index, the triangles that use it in creation order (derived from Triangles()).
    const meshing::TriangleDictionary& Dictionary();
    /// Closed outline loops of the current build; each repeats its first index at the end.
    const meshing::OutlineList& Outlines();
    /// Vertices taken by an outline or known to be interior.
    const meshing::VertexSet& CheckedVertices();
    /// Wall vertices of the current build: four a quad, in outline order. This and the two below give the
    /// wall mesh its owed normals.
    const std::vector<engine::Vector3>& WallVertices();
    /// Wall triangle indices of the current build, six a quad.
    const std::vector<int>& WallTriangles();
    /// The surface mesh: the same object for the builder's whole life, rewritten by every build.
    const std::shared_ptr<engine::Mesh>& SurfaceMesh();
    /// The wall mesh: the same object for the builder's whole life, rewritten by every build.
    const std::shared_ptr<engine::Mesh>& WallMesh();
    /// Number of builds so far; reading it builds nothing.
    std::uint64_t BuildCount() const { return mBuildCount; }

    /// Called by prefab loading and cloning: `walls`, `wallHeight` and `buildNormals`.
    void Visit(engine::FieldVisitor& pVisitor) override;

private:
    /// Runs the requested build, if any, without the owed wall normals.
    void EnsureGeometry();
    /// Gives the wall mesh the normals the last build owes it, if any.
    void FinishWallNormals();
    /// Write positions and buffers of the surface pass, held in locals for the length of one build.
    struct BuildCursor;

    /// Gives both holders their mesh and makes this builder their source.
    void HandOver();
    /// The surface pass: vertices and triangles into pSurface, checked flags and iso neighbours.
    void BuildSurface(engine::Mesh::Writer& pSurface);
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

    static constexpr std::uint64_t kNoRevision = UINT64_MAX;

    std::uint64_t mBuildCount = 0;
    bool mBuildPending = false;
    /// The surface mesh's revision after this builder last gave it normals, else kNoRevision.
    std::uint64_t mNormalsRevision = kNoRevision;
    /// The wall mesh's revision after this builder last wrote it, else kNoRevision: while it stands, the
    /// mesh's indices are the builder's fixed quad pattern and only grow.
    std::uint64_t mWallRevision = kNoRevision;
    /// Whether the last build's wall quads still owe their normals, and the depth they were built with.
    bool mWallNormalsPending = false;
    float mWallNormalsHeight = 0.0f;
    /// The region whose field the pending build reads.
    engine::Handle<RegionGenerator> mSource;
    std::shared_ptr<engine::Mesh> mSurfaceMesh = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Mesh> mWallMesh = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Mesh> mDrawnSurface = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Mesh> mDrawnWalls = std::make_shared<engine::Mesh>();
    /// The revisions of the surface and wall meshes that the drawn forms show, else kNoRevision.
    std::uint64_t mDrawnSurfaceRevision = kNoRevision;
    std::uint64_t mDrawnWallsRevision = kNoRevision;
    meshing::DrawnForms mDrawnForms;
    SquareGrid mSquareGrid;
    meshing::TriangleDictionary mTriangleDictionary{mSurfaceMesh->Triangles(), mBuildCount};
    meshing::OutlineList mOutlines;
    meshing::VertexSet mCheckedVertices;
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
};

} // namespace game
