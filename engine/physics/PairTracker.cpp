/*
 * Finds new contacts by comparing two sorted key lists. Each step must run BeginStep, then the
 * AddIf calls, then EndStep, because all three share mFound and its count. EndStep sorts the slot
 * pairs, turns them into id keys and merges those with the keys of the previous step.
 */
#include "engine/physics/PairTracker.h"

#include "engine/core/Contract.h"

namespace engine
{

void PairTracker::BeginStep(std::size_t pSlotCount)
{
    mSlotCount = pSlotCount;
    // mFound keeps its size, since AddIf writes by index and entries past the count are ignored.
    mFoundCount = 0;
}

void PairTracker::SortBy(unsigned pShift, const std::vector<std::uint64_t>& pIn,
                         std::vector<std::uint64_t>& pOut)
{
    // Counts are stored one place up, so the running sum leaves each slot's first output position.
    // Slots 2, 0, 2 of 3 give 0 1 0 2, then 0 1 1 3: slot 0 starts at 0, slot 2 at 1.
    mCounts.assign(mSlotCount + 1, 0);
    for (std::size_t i = 0; i < mFoundCount; ++i)
    {
        ++mCounts[static_cast<std::uint32_t>(pIn[i] >> pShift) + 1];
    }
    for (std::size_t s = 1; s <= mSlotCount; ++s)
    {
        mCounts[s] += mCounts[s - 1];
    }
    for (std::size_t i = 0; i < mFoundCount; ++i)
    {
        // Reading forwards keeps equal slots in input order, which makes the sort stable.
        pOut[mCounts[static_cast<std::uint32_t>(pIn[i] >> pShift)]++] = pIn[i];
    }
}

void PairTracker::EndStep(std::span<const std::uint32_t> pIds, std::vector<SlotPair>& pBegun)
{
    ENGINE_ASSERT(pIds.size() >= mSlotCount);
    // Least significant half first: the second sort is stable, so pairs end up by lower, then higher slot.
    mScratch.resize(mFoundCount);
    SortBy(0, mFound, mScratch);
    SortBy(32, mScratch, mFound);

    mCurrent.resize(mFoundCount);
    std::size_t previous = 0;
    const std::size_t previousCount = mPrevious.size();
    for (std::size_t i = 0; i < mFoundCount; ++i)
    {
        const auto low = static_cast<std::uint32_t>(mFound[i] >> 32);
        const auto high = static_cast<std::uint32_t>(mFound[i]);
        // Each pair is offered once, and slots follow ids: anything else is a pair-search bug.
        ENGINE_ASSERT(i == 0 || mFound[i - 1] != mFound[i]);
        ENGINE_ASSERT(low < mSlotCount && high < mSlotCount && pIds[low] < pIds[high]);
        // Slots can shift between steps but ids do not, so only id keys can be compared with
        // mPrevious.
        const std::uint64_t key = Pack(pIds[low], pIds[high]);
        // Both lists ascend, so previous never has to move back.
        while (previous < previousCount && mPrevious[previous] < key)
        {
            ++previous;
        }
        if (previous == previousCount || mPrevious[previous] != key)
        {
            pBegun.push_back({low, high});
        }
        mCurrent[i] = key;
    }
    std::swap(mPrevious, mCurrent);
}

} // namespace engine
