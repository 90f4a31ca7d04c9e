#pragma once
/// Triangle records of the terrain mesh and the per-vertex index of them (vertex index -> the triangles
/// that use it, in creation order). The index is derived from the triangle list when first asked for
/// after a build, so builds that nobody looks into never pay for it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace game::meshing
{

/// Three vertex indices of one surface triangle, in creation order.
struct Triangle
{
    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// First vertex index.
    int vertexIndexA = -1;
    /// Second vertex index.
    int vertexIndexB = -1;
    /// Third vertex index.
    int vertexIndexC = -1;
    /// The same three indices, in order.
    std::array<int, 3> vertices{-1, -1, -1};
    // NOLINTEND(readability-identifier-naming)

    /// An unset triangle (all indices -1).
    Triangle() = default;
    /// The triangle of three vertex indices, in the given order.
    Triangle(int pA, int pB, int pC)
        : vertexIndexA(pA), vertexIndexB(pB), vertexIndexC(pC), vertices{pA, pB, pC}
    {
    }

    /// Index pI (0..2) of the triangle.
    int operator[](int pI) const { return vertices[static_cast<std::size_t>(pI)]; }
    /// Whether any of the three indices is pVertex.
    bool Contains(int pVertex) const
    {
        return vertexIndexA == pVertex || vertexIndexB == pVertex || vertexIndexC == pVertex;
    }
    /// Equal when all indices are equal.
    friend bool operator==(const Triangle&, const Triangle&) = default;
};

/// Vertex index -> the triangles that use it, in creation order.
class TriangleDictionary
{
public:
    /// A dictionary that reads pTriangles (three indices a triangle) whenever pBuildCounter has moved on
    /// since it last indexed them; both must outlive the dictionary.
    TriangleDictionary(const std::vector<int>& pTriangles, const std::uint64_t& pBuildCounter)
        : mTriangles(&pTriangles), mBuildCounter(&pBuildCounter)
    {
    }
    /// Not copyable: it points at its owner's triangle list.
    TriangleDictionary(const TriangleDictionary&) = delete;
    /// Not copyable.
    TriangleDictionary& operator=(const TriangleDictionary&) = delete;

    /// The triangles using pVertex in creation order; empty when no triangle uses it.
    std::span<const Triangle> Find(int pVertex) const;
    /// Whether some triangle uses pVertex (the dictionary has that key).
    bool ContainsKey(int pVertex) const { return !Find(pVertex).empty(); }
    /// Number of keys: vertices used by at least one triangle.
    std::size_t Count() const;

private:
    /// Files pTriangle under pVertex, after the triangles filed there before.
    void AddTriangleToDictionary(int pVertex, const Triangle& pTriangle) const;
    void Refresh() const;

    const std::vector<int>* mTriangles;
    const std::uint64_t* mBuildCounter;
    // Index built on demand: the triangles of vertex v are mEntries[mStarts[v] .. mStarts[v + 1]).
    mutable std::uint64_t mIndexedBuild = UINT64_MAX;
    mutable std::vector<std::size_t> mStarts;
    mutable std::vector<std::size_t> mFill;
    mutable std::vector<Triangle> mEntries;
};

} // namespace game::meshing
