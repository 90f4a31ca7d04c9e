/*
 * Keeps one running level and one running object count for the load in progress, and a stack of
 * frames that remembers, for each open file, where it started and what to put back afterwards.
 * Node and object calls charge the running counts, and FileSize reports how far they moved since
 * the file began. It has to be read before EndFile, which drops the frame.
 */
#include "engine/resources/LoadTracker.h"

#include "engine/core/Contract.h"
#include "engine/resources/LoadError.h"

#include <algorithm>

namespace engine
{

void LoadTracker::BeginFile(std::string pFile, const PrefabUse* pUse)
{
    Frame frame;
    frame.mFile = std::move(pFile);
    frame.mTop = pUse == nullptr;
    frame.mSavedLevel = mLevel;
    frame.mSavedObjects = mObjects;
    if (pUse == nullptr)
    {
        mLevel = 0;
        mObjects = 0;
    }
    else
    {
        frame.mAt = pUse->mWhere;
        mLevel = pUse->mLevel;
        // An "@" prefab is not copied into the file that names it: it makes its objects on its own count.
        mObjects = pUse->mInstance ? mObjects : 0;
    }
    frame.mBaseLevel = mLevel;
    frame.mBaseObjects = mObjects;
    frame.mMaxLevel = mLevel;
    mFrames.push_back(std::move(frame));
}

void LoadTracker::EndFile()
{
    ENGINE_ASSERT(!mFrames.empty());
    // Objects counted while a nested file was built are taken off again here; UsePrefab then
    // charges them per copy, so a fresh prefab and a cached one cost the same.
    mLevel = mFrames.back().mSavedLevel;
    mObjects = mFrames.back().mSavedObjects;
    mFrames.pop_back();
}

PrefabSize LoadTracker::FileSize() const
{
    ENGINE_ASSERT(!mFrames.empty());
    const Frame& frame = mFrames.back();
    // A prefab begun at level 3 whose deepest node is at level 5 reports 2 levels, wherever it is
    // used.
    return {frame.mMaxLevel - frame.mBaseLevel, mObjects - frame.mBaseObjects};
}

void LoadTracker::EnterNode(const std::string& pWhere)
{
    ENGINE_ASSERT(!mFrames.empty());
    if (mLevel >= kMaxNestingLevels)
    {
        Fail(pWhere,
             "objects and prefabs nested deeper than " + std::to_string(kMaxNestingLevels) + " levels");
    }
    ++mLevel;
    mFrames.back().mMaxLevel = std::max(mFrames.back().mMaxLevel, mLevel);
}

void LoadTracker::AddObjects(int pCount, const std::string& pWhere)
{
    ENGINE_ASSERT(pCount >= 0 && !mFrames.empty());
    // Both stay at most kMaxLoadObjects, so the sum cannot overflow.
    if (mObjects + pCount > kMaxLoadObjects)
    {
        Fail(pWhere, "more than " + std::to_string(kMaxLoadObjects) + " objects and components in one load");
    }
    mObjects += pCount;
}

void LoadTracker::UsePrefab(const PrefabSize& pSize, const PrefabUse& pUse)
{
    ENGINE_ASSERT(!mFrames.empty());
    // Used by a node at level 60, a prefab of 4 levels just fits the limit of 64, and one of 5
    // fails.
    const int deepest = pUse.mLevel + pSize.mLevels;
    if (deepest > kMaxNestingLevels)
    {
        Fail(pUse.mWhere,
             "objects and prefabs nested deeper than " + std::to_string(kMaxNestingLevels) + " levels");
    }
    mFrames.back().mMaxLevel = std::max(mFrames.back().mMaxLevel, deepest);
    if (pUse.mInstance)
    {
        AddObjects(pSize.mObjects, pUse.mWhere);
    }
}

void LoadTracker::Fail(const std::string& pWhere, const std::string& pReason) const
{
    // The search stops at the nearest top-level frame, so a load begun inside another names its
    // own files only.
    std::size_t top = mFrames.size() - 1;
    while (top > 0 && !mFrames[top].mTop)
    {
        --top;
    }
    if (top + 1 == mFrames.size())
    {
        throw LoadLimitError(pWhere + ": " + pReason);
    }
    // The top-level file's reader needs the place in that file first; the nested file says where it broke.
    throw LoadLimitError(mFrames[top + 1].mAt + ": " + pReason + " (in \"" + mFrames.back().mFile + "\" at " +
                         pWhere + ")");
}

} // namespace engine
