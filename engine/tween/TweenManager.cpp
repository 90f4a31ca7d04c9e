/*
 * Holds the top-level tween records and advances them once per Step. New records wait in mIncoming
 * until the next Step moves them to mTweens, so callbacks can create tweens while the loop runs.
 * Killing marks a record inactive, and mTweens shrinks only when no step is walking it. Records
 * taken over by a sequence are dropped here too, since their parent drives them.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine
{
namespace
{
bool IsGone(const std::shared_ptr<TweenCore>& pCore)
{
    return !pCore->mActive || pCore->mOwned;
}

void CollectByTarget(const std::shared_ptr<TweenCore>& pCore, const std::shared_ptr<ObjectAnchor>& pAnchor,
                     std::vector<std::shared_ptr<TweenCore>>& pFound)
{
    if (!pCore->mActive)
    {
        return;
    }
    if (pCore->mTarget == pAnchor)
    {
        pFound.push_back(pCore);
        // The search stops at a match: killing a sequence deactivates its nested records as well,
        // so they are not counted on their own.
        return;
    }
    for (const SequenceItem& item : pCore->mItems)
    {
        if (item.mTween)
        {
            CollectByTarget(item.mTween, pAnchor, pFound);
        }
    }
}
} // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager()
{
    KillAll();
}

void TweenManager::Step(float pDeltaTime, float pUnscaledDeltaTime)
{
    for (std::shared_ptr<TweenCore>& core : mIncoming)
    {
        // A record killed or put into a sequence since Add never reaches mTweens.
        if (!IsGone(core))
        {
            mTweens.push_back(std::move(core));
        }
    }
    mIncoming.clear();

    // Callbacks only append to mIncoming and mark records, so indices into mTweens stay valid.
    ++mStepDepth;
    const std::size_t count = mTweens.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<TweenCore> core = mTweens[i];
        if (IsGone(core) || core->mPaused)
        {
            // Advance would notice a dead target, but a paused record does not get there and would
            // otherwise stay in the list until resumed.
            if (core->mActive && !core->mOwned && !core->TargetAlive())
            {
                core->Deactivate();
            }
            continue;
        }
        core->Advance(core->mIgnoreTimeScale ? pUnscaledDeltaTime : pDeltaTime);
    }
    --mStepDepth;
    std::erase_if(mTweens, IsGone);
}

void TweenManager::Add(std::shared_ptr<TweenCore> pCore)
{
    if (pCore)
    {
        mIncoming.push_back(std::move(pCore));
    }
}

void TweenManager::KillAll()
{
    // Copies: deactivating releases closures whose destructors may reach back into the manager.
    const std::vector<std::shared_ptr<TweenCore>> running = mTweens;
    const std::vector<std::shared_ptr<TweenCore>> incoming = mIncoming;
    for (const std::shared_ptr<TweenCore>& core : running)
    {
        core->Deactivate();
    }
    for (const std::shared_ptr<TweenCore>& core : incoming)
    {
        core->Deactivate();
    }
    mIncoming.clear();
    // During a step the marked records stay in place, as Step still indexes mTweens up to its old
    // count; its erase_if removes them afterwards.
    if (mStepDepth == 0)
    {
        mTweens.clear();
    }
}

int TweenManager::Kill(const std::shared_ptr<ObjectAnchor>& pAnchor, bool pComplete)
{
    if (!pAnchor)
    {
        return 0;
    }
    // Matches are gathered before any is killed, because an OnComplete may add tweens and
    // reallocate mIncoming in the middle of the walk.
    std::vector<std::shared_ptr<TweenCore>> found;
    for (const auto* list : {&mTweens, &mIncoming})
    {
        for (const std::shared_ptr<TweenCore>& core : *list)
        {
            if (!core->mOwned)
            {
                CollectByTarget(core, pAnchor, found);
            }
        }
    }
    int killed = 0;
    for (const std::shared_ptr<TweenCore>& core : found)
    {
        // An earlier one's OnComplete may already have ended this one.
        if (core->mActive)
        {
            core->Kill(pComplete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenManager::ActiveCount() const
{
    const auto counts = [](const std::shared_ptr<TweenCore>& pCore)
    { return !pCore->mOwned && pCore->IsAlive(); };
    return static_cast<std::size_t>(std::count_if(mTweens.begin(), mTweens.end(), counts) +
                                    std::count_if(mIncoming.begin(), mIncoming.end(), counts));
}

} // namespace engine
