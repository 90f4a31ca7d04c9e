#pragma once
/// DrawnForms: the terrain's meshes as they are drawn. Marching squares gives every solid square two
/// triangles and every outline edge a wall quad, so an untouched region is thousands of triangles of one
/// flat plane and a rim of hundreds of quads in a line; a software rasterizer pays for each. The drawn
/// surface keeps the triangles of the squares the outline crosses and covers the solid squares with as
/// few rectangles as a greedy sweep finds; the drawn walls join the quads of each straight run. They show
/// the same ground: only the builder's own meshes are the terrain's data.

#include "engine/render/Mesh.h"
#include "terrain/SquareGrid.h"

#include <cstdint>
#include <vector>

namespace game::meshing
{

/// Builds drawn forms, keeping its working buffers from one build to the next.
class DrawnForms
{
public:
    /// Rectangles reach this share of a square past their edges, so that where they meet the finer
    /// triangles of their neighbours (vertices in the middle of a rectangle's edge) no pixel falls between.
    /// Squares on the grid's border are drawn whole where the ground inside them is solid.
    static constexpr float kOverlap = 0.02f;

    /// Writes the drawn form of pSurface, built from pGrid (whose configurations its builder wrote), into
    /// pOut; normals face -Z when pNormals. pOut is written by this only: its normals, when it has them,
    /// already face -Z, so a rebuild only sizes them.
    void Surface(const SquareGrid& pGrid, const engine::Mesh& pSurface, bool pNormals, engine::Mesh& pOut);
    /// Writes the drawn form of pWalls (the builder's quads: four vertices each, top left, top right,
    /// bottom left, bottom right, in outline order, pWallHeight deep), built from pGrid, into pOut, with
    /// each run's WallNormal when pNormals: pWalls' own normals are not read, so they may be pending.
    /// Quads under border squares the surface draws whole are left out.
    void Walls(const SquareGrid& pGrid, const engine::Mesh& pWalls, float pWallHeight, bool pNormals,
               engine::Mesh& pOut);

private:
    /// Whether square (x, y) is drawn as part of a rectangle, column by column, each padded to whole words.
    std::vector<std::uint8_t> mSolid;
    /// The same flags as bits, a column's 64 squares a word.
    std::vector<std::uint64_t> mSolidBits;
    /// The kept triangles before they go into the drawn mesh.
    std::vector<int> mIndexScratch;
    /// The same for the walls.
    std::vector<engine::Vector3> mWallVertexScratch;
    std::vector<engine::Vector3> mWallNormalScratch;
    std::vector<int> mWallIndexScratch;
    /// Whether each square of the border ring is drawn whole, side by side.
    std::vector<std::uint8_t> mRingWhole;
};

} // namespace game::meshing
