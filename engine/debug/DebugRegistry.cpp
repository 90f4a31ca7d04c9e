/*
 * Builds debug entries around callbacks, fits edited numbers into an entry's range, and stores the
 * groups in one vector searched by title. An entry holds no value of its own: a read or a write
 * goes through its callback each time. Adding, replacing or removing a group changes the revision
 * number, which is how a reader of the groups learns that they differ.
 */
#include "engine/debug/DebugRegistry.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{

DebugEntry DebugEntry::Int(DisplayNameAttribute pName, std::function<int()> pRead,
                           std::function<void(int)> pWrite)
{
    DebugEntry entry;
    entry.mKind = Kind::Int;
    entry.mName = std::move(pName);
    entry.DelRead = std::move(pRead);
    entry.DelWrite = std::move(pWrite);
    return entry;
}

DebugEntry DebugEntry::Button(DisplayNameAttribute pName, std::function<void()> pPress)
{
    DebugEntry entry;
    entry.mKind = Kind::Button;
    entry.mName = std::move(pName);
    entry.DelPress = std::move(pPress);
    return entry;
}

int DebugEntry::Read() const
{
    return mKind == Kind::Int && DelRead ? DelRead() : 0;
}

void DebugEntry::Write(long long pValue) const
{
    if (mKind != Kind::Int || !DelWrite)
    {
        return;
    }
    // The limits are kept as doubles so they can be compared with the range. They are then rounded
    // inward to whole numbers: a range of 0.5 to 3.7 becomes 1 to 3, so writing 9 passes 3 on.
    double low = static_cast<double>(std::numeric_limits<int>::min());
    double high = static_cast<double>(std::numeric_limits<int>::max());
    if (mRange && mRange->mMin <= mRange->mMax)
    {
        // A range past int's own ends still ends there.
        low = std::max(low, std::ceil(mRange->mMin));
        high = std::min(high, std::floor(mRange->mMax));
    }
    // std::clamp needs ordered bounds. A range of 0.2 to 0.8 gives low 1 and high 0, so the upper
    // bound is lifted to 1.
    const double kept = std::clamp(static_cast<double>(pValue), low, std::max(low, high));
    DelWrite(static_cast<int>(kept));
}

void DebugEntry::Press() const
{
    if (mKind == Kind::Button && DelPress)
    {
        DelPress();
    }
}

int DebugEntry::StepSize() const
{
    // A step below 1 would leave an integer where it is.
    const double step = std::round(mIncrement.mIncrement);
    if (!(step >= 1.0)) // NaN too
    {
        return 1;
    }
    return static_cast<int>(std::clamp(step, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// The pointers lead into mEntries and stop being valid once that vector changes or its group is
// replaced.
std::vector<const DebugEntry*> DebugOptionsGroup::InDisplayOrder() const
{
    std::vector<const DebugEntry*> order;
    order.reserve(mEntries.size());
    for (const DebugEntry& entry : mEntries)
    {
        order.push_back(&entry);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const DebugEntry* pA, const DebugEntry* pB)
                     { return pA->mSort.mPriority < pB->mSort.mPriority; });
    return order;
}

DebugRegistry& DebugRegistry::Current()
{
    return Engine::Get().State<DebugRegistry>();
}

void DebugRegistry::Register(DebugOptionsGroup pGroup)
{
    ++mRevision;
    for (DebugOptionsGroup& group : mGroups)
    {
        if (group.mTitle == pGroup.mTitle)
        {
            // Replacing in place keeps the group's position in the panel.
            group = std::move(pGroup);
            return;
        }
    }
    mGroups.push_back(std::move(pGroup));
}

void DebugRegistry::Unregister(const std::string& pTitle)
{
    if (std::erase_if(mGroups, [&](const DebugOptionsGroup& pGroup) { return pGroup.mTitle == pTitle; }) > 0)
    {
        ++mRevision;
    }
}

const DebugOptionsGroup* DebugRegistry::Find(const std::string& pTitle) const
{
    for (const DebugOptionsGroup& group : mGroups)
    {
        if (group.mTitle == pTitle)
        {
            return &group;
        }
    }
    return nullptr;
}

} // namespace engine
