#include "engine/physics/PairTracker.h"

#include "engine/core/Contract.h"

#include <algorithm>

namespace engine
{

namespace
{
/// Most colliders touch a handful of others: insertion sort beats std::sort on those short runs.
void SortSmall(std::uint32_t* pBegin, std::uint32_t* pEnd)
{
    if (pEnd - pBegin > 16)
    {
        std::sort(pBegin, pEnd);
        return;
    }
    for (std::uint32_t* i = pBegin + 1; i < pEnd; ++i)
    {
        const std::uint32_t value = *i;
        std::uint32_t* j = i;
        for (; j > pBegin && *(j - 1) > value; --j)
        {
            *j = *(j - 1);
        }
        *j = value;
    }
}
} // namespace

void PairTracker::BeginStep(std::size_t pSlotCount)
{
    mSlotCount = pSlotCount;
    mFound.clear();
}

void PairTracker::EndStep(std::span<const std::uint32_t> pIds, std::vector<SlotPair>& pBegun)
{
    ENGINE_ASSERT(pIds.size() >= mSlotCount);
    // Counting sort by the lower slot: counts first, then each bucket's start, then a scatter that
    // leaves every entry at the end of its bucket.
    mBucketEnd.assign(mSlotCount + 1, 0);
    for (const std::uint64_t pair : mFound)
    {
        ENGINE_ASSERT((pair >> 32) < mSlotCount);
        ++mBucketEnd[(pair >> 32) + 1];
    }
    for (std::size_t i = 1; i <= mSlotCount; ++i)
    {
        mBucketEnd[i] += mBucketEnd[i - 1];
    }
    mPartners.resize(mFound.size());
    for (const std::uint64_t pair : mFound)
    {
        mPartners[mBucketEnd[pair >> 32]++] = static_cast<std::uint32_t>(pair);
    }

    mCurrent.clear();
    auto previous = mPrevious.cbegin();
    std::uint32_t begin = 0;
    for (std::uint32_t low = 0; low < mSlotCount; ++low)
    {
        const std::uint32_t end = mBucketEnd[low];
        SortSmall(mPartners.data() + begin, mPartners.data() + end);
        for (std::uint32_t i = begin; i < end; ++i)
        {
            const std::uint32_t high = mPartners[i];
            // Each pair is added once, and slots follow ids: anything else is a broad-phase bug.
            ENGINE_ASSERT(i == begin || mPartners[i - 1] != high);
            ENGINE_ASSERT(pIds[low] < pIds[high]);
            const std::uint64_t key = Pack(pIds[low], pIds[high]);
            while (previous != mPrevious.cend() && *previous < key)
            {
                ++previous;
            }
            if (previous == mPrevious.cend() || *previous != key)
            {
                pBegun.push_back({low, high});
            }
            mCurrent.push_back(key);
        }
        begin = end;
    }
    std::swap(mPrevious, mCurrent);
}

} // namespace engine
