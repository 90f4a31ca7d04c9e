#pragma once
/// VertexSet: membership flags over the vertices of one build. It replaces a list searched by value: only
/// membership matters, and a flag per vertex answers in constant time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::meshing
{

/// Set of vertex indices of one build.
class VertexSet
{
public:
    /// Empties the set and makes room for up to pMaxVertices vertices without allocating during the build.
    void Prepare(std::size_t pMaxVertices)
    {
        if (mFlags.size() < pMaxVertices)
        {
            mFlags.resize(pMaxVertices);
        }
        mVertexCount = 0;
    }
    /// The flags of the build, one a vertex (0 or 1), for a builder that writes them directly; valid until
    /// the next Prepare. Their count is given by SetVertexCount.
    std::uint8_t* Flags() { return mFlags.data(); }
    /// Declares the first pCount flags (all written) as the build's vertices.
    void SetVertexCount(std::size_t pCount) { mVertexCount = pCount; }
    /// Makes registered vertex pVertex a member; adding twice is harmless.
    void Add(int pVertex) { mFlags[static_cast<std::size_t>(pVertex)] = 1; }
    /// Whether pVertex is a registered vertex and a member.
    bool Contains(int pVertex) const
    {
        return pVertex >= 0 && static_cast<std::size_t>(pVertex) < mVertexCount &&
               mFlags[static_cast<std::size_t>(pVertex)] != 0;
    }
    /// Number of vertices registered in this build.
    std::size_t VertexCount() const { return mVertexCount; }
    /// The members in increasing order; for tests and tools, it allocates.
    std::vector<int> Members() const
    {
        std::vector<int> out;
        for (std::size_t v = 0; v < mVertexCount; ++v)
        {
            if (mFlags[v] != 0)
            {
                out.push_back(static_cast<int>(v));
            }
        }
        return out;
    }

private:
    std::vector<std::uint8_t> mFlags;
    std::size_t mVertexCount = 0;
};

} // namespace game::meshing
