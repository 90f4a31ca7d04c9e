#pragma once
/// PairTracker: begin-contact bookkeeping. It keeps the set of pairs that overlapped in the previous
/// step, keyed by the colliders' stable ids, and tells which of this step's pairs are new.
///
/// Within a step colliders are named by slot (their index in the step's arrays); slots must be in the
/// order of the ids, so that sorting by slot sorts by id. Pairs can be added in any order; they are
/// put in order by a counting sort on the lower slot, with no comparison sort over all pairs. A pair
/// whose collider left the world is simply never seen again: ids are not reused, so its key cannot
/// come back.

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

/// Two slots of one step, mLow < mHigh.
struct SlotPair
{
    std::uint32_t mLow;
    std::uint32_t mHigh;
};

class PairTracker
{
public:
    /// Called before a step's first Add; slots of this step are below pSlotCount.
    void BeginStep(std::size_t pSlotCount);
    /// Called for each pair found overlapping in this step, once per pair, slots in either order.
    void Add(std::uint32_t pA, std::uint32_t pB) { mFound.push_back(pA < pB ? Pack(pA, pB) : Pack(pB, pA)); }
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

    std::size_t mSlotCount = 0;
    std::vector<std::uint64_t> mFound;     // (lower slot, higher slot), unordered
    std::vector<std::uint32_t> mBucketEnd; // per lower slot, the end of its partners in mPartners
    std::vector<std::uint32_t> mPartners;  // higher slots, grouped by lower slot
    std::vector<std::uint64_t> mCurrent;   // (lower id, higher id), sorted
    std::vector<std::uint64_t> mPrevious;  // the same for the previous step
};

} // namespace engine
