#include "tests/terrain/FlatVertices.h"

#include "terrain/MeshNodes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>

namespace terraintest
{

namespace
{

// Where a vertex lies in the exact geometry: on grid node (mLineX, mLineY), or inside a grid edge, on
// the vertical line x = mLineX or the horizontal line y = mLineY only (the other is kNone).
struct ExactPoint
{
    static constexpr int kNone = INT_MIN;
    int mLineX = kNone;
    int mLineY = kNone;

    bool OnNode() const { return mLineX != kNone && mLineY != kNone; }
};

bool SameNode(const ExactPoint& pA, const ExactPoint& pB)
{
    return pA.OnNode() && pB.OnNode() && pA.mLineX == pB.mLineX && pA.mLineY == pB.mLineY;
}

// An edge node from grid node (pX, pY) toward (pToX, pToY): a crossing fraction of exactly 0 or 1 puts it
// on one of the two nodes, any other inside the edge.
ExactPoint EdgePoint(const game::TerrainMap& pMap, int pX, int pY, int pToX, int pToY)
{
    const float t = game::meshing::CrossingFraction(pMap(pX, pY), pMap(pToX, pToY));
    if (t == 0.0f)
    {
        return {pX, pY};
    }
    if (t == 1.0f)
    {
        return {pToX, pToY};
    }
    return pX == pToX ? ExactPoint{pX, ExactPoint::kNone} : ExactPoint{ExactPoint::kNone, pY};
}

std::vector<ExactPoint> ExactPoints(const ReferenceMesh& pReference, const game::TerrainMap& pMap)
{
    std::vector<ExactPoint> points(pReference.mVertices.size());
    std::vector<bool> placed(points.size(), false);
    auto place = [&](int pVertex, ExactPoint pPoint)
    {
        if (pVertex == -1)
        {
            return;
        }
        const auto v = static_cast<std::size_t>(pVertex);
        points[v] = pPoint;
        placed[v] = true;
    };
    const int height = pMap.Height();
    for (int x = 0; x < pMap.Width(); ++x)
    {
        for (int y = 0; y < height; ++y)
        {
            const auto& node = pReference.mNodes[static_cast<std::size_t>(x * height + y)];
            place(node.vertexIndex, ExactPoint{x, y});
            if (node.above.vertexIndex != -1)
            {
                place(node.above.vertexIndex, EdgePoint(pMap, x, y, x, y + 1));
            }
            if (node.right.vertexIndex != -1)
            {
                place(node.right.vertexIndex, EdgePoint(pMap, x, y, x + 1, y));
            }
        }
    }
    for (std::size_t v = 0; v < placed.size(); ++v)
    {
        EXPECT_TRUE(placed[v]) << "vertex " << v << " is no grid node or edge node";
    }
    return points;
}

// The three points of one square's polygon lie on the square's boundary, so they span no area exactly
// when two of them are the same point or one side, a grid line, holds all three.
bool Flat(const ExactPoint& pA, const ExactPoint& pB, const ExactPoint& pC)
{
    if (SameNode(pA, pB) || SameNode(pB, pC) || SameNode(pA, pC))
    {
        return true;
    }
    const bool vertical = pA.mLineX != ExactPoint::kNone && pA.mLineX == pB.mLineX && pB.mLineX == pC.mLineX;
    const bool horizontal =
        pA.mLineY != ExactPoint::kNone && pA.mLineY == pB.mLineY && pB.mLineY == pC.mLineY;
    return vertical || horizontal;
}

} // namespace

std::vector<bool> FlatSurfaceVertices(const ReferenceMesh& pReference, const game::TerrainMap& pMap)
{
    const std::vector<ExactPoint> points = ExactPoints(pReference, pMap);
    // A vertex stays flat until one triangle with area uses it.
    std::vector<bool> flat(points.size(), true);
    const std::vector<int>& t = pReference.mTriangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        if (!Flat(points[a], points[b], points[c]))
        {
            flat[a] = false;
            flat[b] = false;
            flat[c] = false;
        }
    }
    return flat;
}

std::vector<bool> FlatWallVertices(const ReferenceMesh& pReference, const game::TerrainMap& pMap,
                                   float pWallHeight)
{
    const std::vector<ExactPoint> points = ExactPoints(pReference, pMap);
    std::vector<bool> flat;
    for (const std::vector<int>& loop : pReference.mOutlines)
    {
        for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        {
            const bool quadFlat =
                pWallHeight == 0.0f || SameNode(points[static_cast<std::size_t>(loop[i])],
                                                points[static_cast<std::size_t>(loop[i + 1])]);
            flat.insert(flat.end(), 4, quadFlat);
        }
    }
    EXPECT_EQ(flat.size(), pReference.mWallVertices.size());
    return flat;
}

} // namespace terraintest
