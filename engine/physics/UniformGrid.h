#pragma once
/// UniformGrid: the broad phase for moving colliders. Each step it is rebuilt from scratch: every body
/// goes to the one cell that holds its centre, cells are filled by a counting sort into one flat array,
/// and pairs are looked for in a cell and its neighbours only.
///
/// Cell size: twice the largest extent (radius, half width or half height) of the bodies, plus 1 %. Two
/// bodies whose bounding boxes overlap then have centres less than a cell apart on each axis, so they
/// sit in the same or neighbouring cells even after rounding. The grid spans the bodies' centres; when
/// that would take more than 4 cells a body (a unit far away), the cells are doubled until it does not:
/// coarser but still complete.

#include "engine/math/Math.h"
#include "engine/physics/Body.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

class UniformGrid
{
public:
    /// Called once a step with the moving bodies: sizes the cells and sorts the bodies into them. The
    /// buffers are kept, so once the counts settle a step allocates nothing.
    void Build(std::span<const Body> pBodies);

    /// Calls pVisit(a, b) once for every two bodies in the same or neighbouring cells; every pair whose
    /// bounding boxes overlap is among them.
    template <class F> void ForEachNearPair(F&& pVisit) const
    {
        const Body* items = mItems.data();
        for (int y = 0; y < mRows; ++y)
        {
            const bool hasUp = y + 1 < mRows;
            for (int x = 0; x < mColumns; ++x)
            {
                const int cell = y * mColumns + x;
                const std::uint32_t begin = mCellStart[cell];
                const std::uint32_t end = mCellStart[cell + 1];
                if (begin == end)
                {
                    continue;
                }
                // The rest of this cell and the cell to the east are one run of the array; so are the
                // three cells above. The other four neighbours visit this cell themselves.
                const std::uint32_t eastEnd = x + 1 < mColumns ? mCellStart[cell + 2] : end;
                std::uint32_t upBegin = 0;
                std::uint32_t upEnd = 0;
                if (hasUp)
                {
                    upBegin = mCellStart[cell + mColumns - (x > 0 ? 1 : 0)];
                    upEnd = mCellStart[cell + mColumns + (x + 1 < mColumns ? 2 : 1)];
                }
                for (std::uint32_t i = begin; i < end; ++i)
                {
                    for (std::uint32_t j = i + 1; j < eastEnd; ++j)
                    {
                        pVisit(items[i], items[j]);
                    }
                    for (std::uint32_t j = upBegin; j < upEnd; ++j)
                    {
                        pVisit(items[i], items[j]);
                    }
                }
            }
        }
    }

    /// Calls pVisit(body) once for every body whose bounding box may overlap the box [pMin, pMax]: those
    /// with centres in the cells that box covers once grown by the largest extent.
    template <class F> void ForEachNear(Vector2 pMin, Vector2 pMax, F&& pVisit) const
    {
        if (mColumns == 0)
        {
            return;
        }
        int x0 = 0;
        int x1 = 0;
        int y0 = 0;
        int y1 = 0;
        if (!CellRange(pMin.x - mOrigin.x, pMax.x - mOrigin.x, mColumns, x0, x1) ||
            !CellRange(pMin.y - mOrigin.y, pMax.y - mOrigin.y, mRows, y0, y1))
        {
            return;
        }
        for (int y = y0; y <= y1; ++y)
        {
            const std::uint32_t begin = mCellStart[y * mColumns + x0];
            const std::uint32_t end = mCellStart[y * mColumns + x1 + 1];
            for (std::uint32_t i = begin; i < end; ++i)
            {
                pVisit(mItems[i]);
            }
        }
    }

    /// Edge length of a cell in the last build (0 before any body).
    float CellSize() const { return mCellSize; }
    /// Number of cells across in the last build.
    int Columns() const { return mColumns; }
    /// Number of cells up in the last build.
    int Rows() const { return mRows; }

private:
    /// The cells [pFirst, pLast] on one axis that hold centres within the largest extent of
    /// [pFrom, pTo] (both relative to the origin); false when none of the pCount cells does.
    bool CellRange(float pFrom, float pTo, int pCount, int& pFirst, int& pLast) const
    {
        // A hundredth of a cell of slack covers rounding between this and the centres' own cells.
        const float from = (pFrom - mMaxExtent) * mInverseCell - 0.01f;
        const float to = (pTo + mMaxExtent) * mInverseCell + 0.01f;
        if (!(to >= 0.0f) || !(from < static_cast<float>(pCount)))
        {
            return false;
        }
        pFirst = from <= 0.0f ? 0 : static_cast<int>(from);
        pLast = to >= static_cast<float>(pCount - 1) ? pCount - 1 : static_cast<int>(to);
        return true;
    }

    float mCellSize = 0.0f;
    float mInverseCell = 0.0f;
    float mMaxExtent = 0.0f;
    Vector2 mOrigin{0.0f};
    int mColumns = 0;
    int mRows = 0;
    std::vector<std::uint32_t> mCellStart; // per cell, then one past the last
    std::vector<std::uint32_t> mCellOf;    // per input body
    std::vector<Body> mItems;              // the bodies, cell by cell
};

} // namespace engine
