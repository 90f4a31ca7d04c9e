#pragma once
/// TerrainMap: a region's scalar field, width x height values, 1 solid and 0 open. It is stored column by
/// column (index x * height + y) because every pass over it runs x in the outer loop and y in the inner one.

#include <cstddef>
#include <vector>

namespace game
{

/// A width x height grid of field values in [0, 1].
class TerrainMap
{
public:
    /// An empty field (no nodes); what a region holds before it generates its map.
    TerrainMap() = default;
    /// A field of pWidth x pHeight nodes, all pValue; negative sizes count as 0.
    TerrainMap(int pWidth, int pHeight, float pValue = 0.0f)
        : mWidth(pWidth > 0 ? pWidth : 0), mHeight(pHeight > 0 ? pHeight : 0),
          mValues(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), pValue)
    {
    }

    /// Number of nodes along x (the first dimension).
    int Width() const { return mWidth; }
    /// Number of nodes along y (the second dimension).
    int Height() const { return mHeight; }
    /// Whether the field has no node.
    bool Empty() const { return mValues.empty(); }

    /// The value at node (pX, pY); the node must exist.
    float& operator()(int pX, int pY) { return mValues[Index(pX, pY)]; }
    /// The value at node (pX, pY); the node must exist.
    float operator()(int pX, int pY) const { return mValues[Index(pX, pY)]; }

    /// All values, column by column; for passes that walk the whole field.
    const float* Data() const { return mValues.data(); }
    /// All values, column by column; for passes that walk the whole field.
    float* Data() { return mValues.data(); }

private:
    std::size_t Index(int pX, int pY) const
    {
        return static_cast<std::size_t>(pX) * static_cast<std::size_t>(mHeight) +
               static_cast<std::size_t>(pY);
    }

    int mWidth = 0;
    int mHeight = 0;
    std::vector<float> mValues;
};

} // namespace game
