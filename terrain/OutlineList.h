#pragma once
/// OutlineList: the closed outline loops of a terrain surface, as vertex indices, stored back to back in
/// one buffer so that a rebuild reuses its memory instead of allocating a list per loop.

#include <cstddef>
#include <span>
#include <vector>

namespace game::meshing
{

/// Loops of vertex indices in visiting order.
class OutlineList
{
public:
    /// Removes every loop; keeps the memory for the next build.
    void Clear()
    {
        mIndices.clear();
        mStarts.clear();
    }
    /// Starts a new, empty loop; later Appends go to it.
    void BeginOutline() { mStarts.push_back(mIndices.size()); }
    /// Appends pVertex to the loop begun last (BeginOutline must have been called).
    void Append(int pVertex) { mIndices.push_back(pVertex); }

    /// Number of loops.
    std::size_t Count() const { return mStarts.size(); }
    /// Loop pIndex (< Count()); each loop repeats its first index at the end.
    std::span<const int> operator[](std::size_t pIndex) const
    {
        const std::size_t end = pIndex + 1 < mStarts.size() ? mStarts[pIndex + 1] : mIndices.size();
        return std::span<const int>(mIndices.data() + mStarts[pIndex], end - mStarts[pIndex]);
    }
    /// Every loop as a list of its own, in visiting order; for tests and tools, it allocates.
    std::vector<std::vector<int>> ToLists() const
    {
        std::vector<std::vector<int>> out;
        for (std::size_t i = 0; i < Count(); ++i)
        {
            const auto loop = (*this)[i];
            out.emplace_back(loop.begin(), loop.end());
        }
        return out;
    }

private:
    std::vector<int> mIndices;
    std::vector<std::size_t> mStarts;
};

} // namespace game::meshing
