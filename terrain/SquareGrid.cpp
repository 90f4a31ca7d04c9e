#include "terrain/SquareGrid.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace game::meshing
{

void SquareGrid::Rebuild(const TerrainMap& pMap, float pSquareSize)
{
    // The node positions depend on the sizes and the spacing only: a region keeps them between builds.
    const bool samePositions =
        mWidth == pMap.Width() && mHeight == pMap.Height() &&
        std::bit_cast<std::uint32_t>(mSquareSize) == std::bit_cast<std::uint32_t>(pSquareSize) &&
        mColumnX.size() == static_cast<std::size_t>(mWidth) &&
        mRowY.size() == static_cast<std::size_t>(mHeight);
    mWidth = pMap.Width();
    mHeight = pMap.Height();
    mSquareSize = pSquareSize;
    const std::size_t count = static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight);
    mSurface.assign(pMap.Data(), pMap.Data() + count);
    mVertices.assign(3 * count, -1);
    const std::size_t squares = mWidth > 1 && mHeight > 1 ? static_cast<std::size_t>(mWidth - 1) *
                                                                static_cast<std::size_t>(mHeight - 1)
                                                          : 0;
    // Written whole by every build, so never cleared here.
    if (mConfigurations.size() != squares)
    {
        mConfigurations.resize(squares);
    }
    if (samePositions)
    {
        return;
    }
    mColumnX.resize(static_cast<std::size_t>(mWidth));
    mRowY.resize(static_cast<std::size_t>(mHeight));
    // The x of a node depends on its column only and its y on its row only: one evaluation per column
    // and per row gives the same bits as evaluating the full position at every node.
    for (int x = 0; x < mWidth; ++x)
    {
        mColumnX[static_cast<std::size_t>(x)] = GridNodePosition(mWidth, mHeight, x, 0, pSquareSize).x;
    }
    for (int y = 0; y < mHeight; ++y)
    {
        mRowY[static_cast<std::size_t>(y)] = GridNodePosition(mWidth, mHeight, 0, y, pSquareSize).y;
    }
}

int SquareGrid::Configuration(int pX, int pY) const
{
    return (Active(pX, pY + 1) ? 8 : 0) + (Active(pX + 1, pY + 1) ? 4 : 0) + (Active(pX + 1, pY) ? 2 : 0) +
           (Active(pX, pY) ? 1 : 0);
}

ControlNode SquareGrid::GetControlNode(int pX, int pY) const
{
    const float r = pX < mWidth - 1 ? Surface(pX + 1, pY) : 0.0f;
    const float u = pY < mHeight - 1 ? Surface(pX, pY + 1) : 0.0f;
    ControlNode node(ControlPosition(pX, pY), Surface(pX, pY), r, u, mSquareSize);
    const NodeVertices v = Vertices(pX, pY);
    node.vertexIndex = v.mControl;
    node.above.vertexIndex = v.mAbove;
    node.right.vertexIndex = v.mRight;
    return node;
}

} // namespace game::meshing
