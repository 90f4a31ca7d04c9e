#pragma once
/// DrawnForms: the terrain's meshes as they are drawn. Marching squares gives every solid square two
/// triangles and every outline edge a wall quad, so an untouched region is thousands of triangles of one
/// flat plane and a rim of hundreds of quads in a line; a software rasterizer pays for each. The drawn
/// surface keeps the triangles of the squares the outline crosses and covers the solid squares with as
/// few rectangles as a greedy sweep finds, the squares cut along one straight line parallel to the grid
/// (the border ring of every region) as one strip; the drawn walls join the quads of each straight run. They
/// show the same ground: only the builder's own meshes are the terrain's data.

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
    /// Rectangles reach this share of a square past their inner edges, so that where they meet the finer
    /// triangles of their neighbours (vertices in the middle of a rectangle's edge) no pixel falls between.
    static constexpr float kOverlap = 0.02f;

    /// Writes the drawn form of pSurface, built from pGrid, into pOut; normals face -Z when pNormals.
    void Surface(const SquareGrid& pGrid, const engine::Mesh& pSurface, bool pNormals, engine::Mesh& pOut);
    /// Writes the drawn form of pWalls (the builder's quads: four vertices each, top left, top right,
    /// bottom left, bottom right, in outline order) into pOut, with the normal of each quad when pNormals.
    static void Walls(const engine::Mesh& pWalls, bool pNormals, engine::Mesh& pOut);

private:
    /// Whether square (x, y) is solid at all four corners, a square a column as the grid is laid out.
    std::vector<std::uint8_t> mSolid;
    /// Old vertex index to new, or -1.
    std::vector<int> mRemap;
    /// Configuration of each square, the index of its first triangle in the builder's mesh, and whether
    /// it went into a strip; a square a column, as mSolid.
    std::vector<std::uint8_t> mConfiguration;
    std::vector<std::size_t> mFirst;
    std::vector<std::uint8_t> mMerged;
};

} // namespace game::meshing
