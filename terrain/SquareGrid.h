#pragma once
/// SquareGrid: the marching-squares grid of the last terrain build, kept compact: the field values, the
/// node positions along each axis and the vertex index of every grid node and edge node. Control nodes
/// and squares are rebuilt from it on request, with the same values the build used.

#include "engine/math/Math.h"
#include "terrain/MeshNodes.h"
#include "terrain/TerrainMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::meshing
{

/// The grid of one build: field values, node positions and vertex indices.
class SquareGrid
{
public:
    /// Vertex indices of one grid node and of the two edge nodes it owns; -1 until given a vertex.
    struct NodeVertices
    {
        /// Vertex of the grid node itself.
        int mControl = -1;
        /// Vertex of the edge node toward the node above.
        int mAbove = -1;
        /// Vertex of the edge node toward the node on the right.
        int mRight = -1;
    };

    /// Replaces the grid with that of pMap at spacing pSquareSize; every vertex index becomes -1. Reuses
    /// its memory when the size does not grow.
    void Rebuild(const TerrainMap& pMap, float pSquareSize);

    /// Number of nodes along x.
    int Width() const { return mWidth; }
    /// Number of nodes along y.
    int Height() const { return mHeight; }
    /// Grid spacing of the build.
    float SquareSize() const { return mSquareSize; }
    /// Field value at node (pX, pY).
    float Surface(int pX, int pY) const { return mSurface[Index(pX, pY)]; }
    /// Whether node (pX, pY) is solid.
    bool Active(int pX, int pY) const { return Surface(pX, pY) >= kIsoLevel; }
    /// Configuration (0..15) of square (pX, pY), pX < Width() - 1, pY < Height() - 1.
    int Configuration(int pX, int pY) const;

    /// Local position of node (pX, pY).
    engine::Vector3 ControlPosition(int pX, int pY) const
    {
        return engine::Vector3(mColumnX[static_cast<std::size_t>(pX)], mRowY[static_cast<std::size_t>(pY)],
                               0.0f);
    }
    /// Position of the edge node between (pX, pY) and (pX, pY + 1); pY < Height() - 1.
    engine::Vector3 AbovePosition(int pX, int pY) const
    {
        return EdgeNodePosition(ControlPosition(pX, pY), engine::Vector3(0.0f, mSquareSize, 0.0f),
                                Surface(pX, pY), Surface(pX, pY + 1));
    }
    /// Position of the edge node between (pX, pY) and (pX + 1, pY); pX < Width() - 1.
    engine::Vector3 RightPosition(int pX, int pY) const
    {
        return EdgeNodePosition(ControlPosition(pX, pY), engine::Vector3(mSquareSize, 0.0f, 0.0f),
                                Surface(pX, pY), Surface(pX + 1, pY));
    }

    /// Vertex indices of node (pX, pY) and its edge nodes, as the last build assigned them.
    NodeVertices Vertices(int pX, int pY) const
    {
        const int* v = &mVertices[3 * Index(pX, pY)];
        return NodeVertices{v[kControl], v[kAbove], v[kRight]};
    }
    /// Slots of a node's three vertex indices in VertexData().
    static constexpr int kControl = 0;
    static constexpr int kAbove = 1;
    static constexpr int kRight = 2;
    /// The vertex indices of every node, three a node (kControl, kAbove, kRight) in field order, for the
    /// builder to assign; valid until the next Rebuild.
    int* VertexData() { return mVertices.data(); }
    /// The field values of the build, in field order; valid until the next Rebuild.
    const float* SurfaceData() const { return mSurface.data(); }
    /// The configuration of every square, a column of Height() - 1 squares after another, for the builder
    /// to write as it meets them; valid (and written) until the next Rebuild.
    std::uint8_t* ConfigurationData() { return mConfigurations.data(); }
    /// The configurations the builder wrote, in the same order.
    const std::uint8_t* Configurations() const { return mConfigurations.data(); }
    /// The x of each column of nodes; valid until the next Rebuild.
    const float* ColumnX() const { return mColumnX.data(); }
    /// The y of each row of nodes; valid until the next Rebuild.
    const float* RowY() const { return mRowY.data(); }

    /// The control node (pX, pY) with its edge nodes and vertex indices as the last build left them.
    ControlNode GetControlNode(int pX, int pY) const;

private:
    std::size_t Index(int pX, int pY) const
    {
        return static_cast<std::size_t>(pX) * static_cast<std::size_t>(mHeight) +
               static_cast<std::size_t>(pY);
    }

    int mWidth = 0;
    int mHeight = 0;
    float mSquareSize = 0.0f;
    std::vector<float> mSurface;
    std::vector<float> mColumnX;
    std::vector<float> mRowY;
    std::vector<int> mVertices;
    std::vector<std::uint8_t> mConfigurations;
};

} // namespace game::meshing
