#pragma once
/// PairTracker: begin-contact bookkeeping. It keeps the set of pairs that overlapped in the previous
/// step, keyed by the colliders' stable ids, and tells which of this step's pairs are new.
///
/// Within a step colliders are named by slot (their index in the step's arrays); slots must be in the
/// order of the ids, so that sorting by slot sorts by id. Pairs can be added in any order; two counting
/// sorts (by the higher slot, then stably by the lower) put them in order in time linear in the pairs
/// and slots, and a merge with the previous step's sorted keys finds the new ones. A pair whose
/// collider left the world is simply never seen again: ids are not reused, so its key cannot return.

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

/// Two slots of one step, mLow < mHigh.
struct SlotPair
{
    /// The slot with the lower id.
    std::uint32_t mLow;
    /// The slot with the higher id.
    std::uint32_t mHigh;
};

class PairTracker
{
public:
    /// Called before a step's first AddIf; slots of this step are below pSlotCount.
    void BeginStep(std::size_t pSlotCount);
    /// Called for each candidate pair of the step, slots in either order; the pair is kept when
    /// pOverlap holds. Each overlapping pair must be offered once. Branch-free on pOverlap: the pair
    /// search offers many candidates and about half of them overlap, which no predictor guesses.
    void AddIf(bool pOverlap, std::uint32_t pA, std::uint32_t pB)
    {
        if (mFoundCount == mFound.size())
        {
            mFound.resize(mFound.size() < 64 ? 64 : 2 * mFound.size());
        }
        mFound[mFoundCount] = Pack(pA < pB ? pA : pB, pA < pB ? pB : pA);
        mFoundCount += pOverlap ? 1 : 0;
    }
    /// Called after the last Add; pIds[slot] is the id of each slot, increasing with the slot. Appends to
    /// pBegun the pairs that overlap now and did not in the previous step, by (lower id, higher id), and
    /// makes this step's pairs the previous ones.
    void EndStep(std::span<const std::uint32_t> pIds, std::vector<SlotPair>& pBegun);
    /// Number of pairs that overlapped in the last finished step.
    std::size_t OverlapCount() const { return mPrevious.size(); }

private:
    /// pFirst in the upper half, so that packed pairs order by pFirst, then pSecond.
    static std::uint64_t Pack(std::uint32_t pFirst, std::uint32_t pSecond)
    {
        return (static_cast<std::uint64_t>(pFirst) << 32) | pSecond;
    }

    /// Counting sort of mFound[0, mFoundCount) into pOut by the 32 bits at pShift.
    void SortBy(unsigned pShift, const std::vector<std::uint64_t>& pIn, std::vector<std::uint64_t>& pOut);

    std::size_t mSlotCount = 0;
    std::vector<std::uint64_t> mFound; // (lower slot, higher slot); the first mFoundCount are pairs
    std::size_t mFoundCount = 0;
    std::vector<std::uint64_t> mScratch;  // mFound sorted by the higher slot
    std::vector<std::uint32_t> mCounts;   // per slot, for the counting sorts
    std::vector<std::uint64_t> mCurrent;  // (lower id, higher id), sorted
    std::vector<std::uint64_t> mPrevious; // the same for the previous step
};

} // namespace engine
