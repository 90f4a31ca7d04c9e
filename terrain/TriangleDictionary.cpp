/*
 * Indexes a flat triangle list by vertex with a counting sort and answers lookups from the result.
 * Both queries call Refresh first, which does the work again only when the build counter has
 * changed. A span from Find points into mEntries, so it is valid only until a later query
 * re-indexes.
 */
#include "terrain/TriangleDictionary.h"

#include <algorithm>

namespace game::meshing
{

std::span<const Triangle> TriangleDictionary::Find(int pVertex) const
{
    Refresh();
    if (pVertex < 0 || static_cast<std::size_t>(pVertex) + 1 >= mStarts.size())
    {
        return {};
    }
    const auto v = static_cast<std::size_t>(pVertex);
    return std::span<const Triangle>(mEntries.data() + mStarts[v], mStarts[v + 1] - mStarts[v]);
}

std::size_t TriangleDictionary::Count() const
{
    Refresh();
    std::size_t keys = 0;
    for (std::size_t v = 0; v + 1 < mStarts.size(); ++v)
    {
        keys += mStarts[v + 1] > mStarts[v] ? 1 : 0;
    }
    return keys;
}

void TriangleDictionary::AddTriangleToDictionary(int pVertex, const Triangle& pTriangle) const
{
    mEntries[mFill[static_cast<std::size_t>(pVertex)]++] = pTriangle;
}

void TriangleDictionary::Refresh() const
{
    if (mIndexedBuild == *mBuildCounter)
    {
        return;
    }
    mIndexedBuild = *mBuildCounter;
    const std::vector<int>& tris = *mTriangles;
    int maxVertex = -1;
    for (int v : tris)
    {
        maxVertex = std::max(maxVertex, v);
    }
    const auto keys = static_cast<std::size_t>(maxVertex + 1);
    mStarts.assign(keys + 1, 0);
    // Counting one slot up lets the running sum yield starts: triangles (0,1,2) and (0,2,3) give
    // 0,2,1,2,1, then 0,2,3,5,6.
    for (int v : tris)
    {
        ++mStarts[static_cast<std::size_t>(v) + 1];
    }
    for (std::size_t v = 0; v < keys; ++v)
    {
        mStarts[v + 1] += mStarts[v];
    }
    // Filing advances these cursors, one a vertex, so mStarts stays intact for Find.
    mFill.assign(mStarts.begin(), mStarts.end() - 1);
    mEntries.assign(tris.size(), Triangle());
    // Filing in creation order under A, B, C in turn keeps each vertex's list in creation order.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
    {
        const Triangle triangle(tris[i], tris[i + 1], tris[i + 2]);
        AddTriangleToDictionary(triangle.vertexIndexA, triangle);
        AddTriangleToDictionary(triangle.vertexIndexB, triangle);
        AddTriangleToDictionary(triangle.vertexIndexC, triangle);
    }
}

} // namespace game::meshing
