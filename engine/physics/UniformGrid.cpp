/*
 * Sorts the bodies by cell into one flat array, so that the header's visitors can read a cell, or
 * a run of cells in a row, as the slice between two entries of mCellStart. Build must run before
 * either visitor. It also sets the origin, inverse cell size and largest extent that CellRange
 * later uses to place a query box.
 */
#include "engine/physics/UniformGrid.h"

#include <algorithm>

namespace engine
{

namespace
{
/// Cells below this size would only make the grid huge around point-sized colliders.
constexpr float kMinCellSize = 1.0f / 1024.0f;
constexpr double kCellsPerBody = 4.0;
constexpr double kMinCellBudget = 256.0;
} // namespace

void UniformGrid::Build(std::span<const Body> pBodies)
{
    mItems.resize(pBodies.size());
    mCellOf.resize(pBodies.size());
    // Zero columns and rows make both visitors stop at once, so the other members may keep values
    // from the last build.
    if (pBodies.empty())
    {
        mColumns = 0;
        mRows = 0;
        mCellSize = 0.0f;
        mCellStart.assign(1, 0);
        return;
    }

    Vector2 low = pBodies.front().mShape.mCenter;
    Vector2 high = low;
    float extent = 0.0f;
    for (const Body& body : pBodies)
    {
        low = glm::min(low, body.mShape.mCenter);
        high = glm::max(high, body.mShape.mCenter);
        extent = std::max(extent, std::max(body.mShape.mExtents.x, body.mShape.mExtents.y));
    }
    mMaxExtent = extent;
    mOrigin = low;
    const Vector2 span = high - low;
    float cell = std::max(2.0f * extent, kMinCellSize) * 1.01f;
    const double budget = std::max(kMinCellBudget, kCellsPerBody * static_cast<double>(pBodies.size()));
    // With 100 bodies of extent 0.25 spread over 100 x 100, the budget is 400: the cell grows from
    // 0.505 to 8.08, giving 13 x 13 cells.
    while ((static_cast<double>(span.x) / cell + 1.0) * (static_cast<double>(span.y) / cell + 1.0) > budget)
    {
        cell *= 2.0f;
    }
    mCellSize = cell;
    mInverseCell = 1.0f / cell;
    mColumns = static_cast<int>(span.x * mInverseCell) + 1;
    mRows = static_cast<int>(span.y * mInverseCell) + 1;

    // Counting sort by cell: counts, then starts, then a scatter that leaves each start at the next
    // cell's start; shifting them back restores the starts.
    const std::size_t cells = static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows);
    mCellStart.assign(cells + 1, 0);
    for (std::size_t i = 0; i < pBodies.size(); ++i)
    {
        const Vector2 at = (pBodies[i].mShape.mCenter - mOrigin) * mInverseCell;
        // The origin is the lowest centre on each axis, so only the upper end needs a clamp.
        const int x = std::min(static_cast<int>(at.x), mColumns - 1);
        const int y = std::min(static_cast<int>(at.y), mRows - 1);
        const std::uint32_t c = static_cast<std::uint32_t>(y * mColumns + x);
        mCellOf[i] = c;
        // Counting one place up turns the sums into starts: cells holding 2, 0 and 3 bodies give
        // 0, 2, 2, 5.
        ++mCellStart[c + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c)
    {
        mCellStart[c] += mCellStart[c - 1];
    }
    for (std::size_t i = 0; i < pBodies.size(); ++i)
    {
        mItems[mCellStart[mCellOf[i]]++] = pBodies[i];
    }
    // Goes downwards so that each start is copied before it is overwritten.
    for (std::size_t c = cells; c > 0; --c)
    {
        mCellStart[c] = mCellStart[c - 1];
    }
    mCellStart[0] = 0;
}

} // namespace engine
