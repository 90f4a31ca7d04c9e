/*
 * Keeps one point list in both directions, so that a fort at either end can ask for its way out or
 * in and get a ready-made vector. The same lookup drives the markers: ResetPath lays them along
 * the chosen direction, SetInnerMarkersVisible switches them, and showing and blinking combine the
 * two. While the blink timer runs it decides the visibility, so ShowPath cancels it first and
 * HidePath leaves the markers alone.
 */
#include "battle/roads/Road.h"

#include "battle/forts/FortBase.h"
#include "battle/forts/FortTypes.h"
#include "battle/resources/Spawn.h"
#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "storage/Const.h"

namespace game
{

Road::Road(FortBase* pSFort, FortBase* pEFort, const std::vector<engine::Vector3>& pPoints,
           engine::Transform* pMarkerParent)
    : mStartFort(pSFort), mEndFort(pEFort)
{
    const std::size_t n = pPoints.size();
    mForwardPath.reserve(n);
    mReversePath.reserve(n);
    for (std::size_t j = 0; j < n; ++j)
    {
        mForwardPath.push_back(pPoints[j]);
        mReversePath.push_back(pPoints[n - 1 - j]);
    }
    mRoadPoints.reserve(n);
    for (const engine::Vector3& point : mForwardPath)
    {
        engine::GameObject* marker =
            SpawnResource(Const::Path::RoadPoint, point, std::nullopt, pMarkerParent);
        if (marker != nullptr)
        {
            marker->SetActive(false);
            marker->GetTransform().SetPosition(point);
        }
        // A failed spawn still takes a slot, so that marker i keeps matching path point i; later
        // code skips the empty ones.
        mRoadPoints.emplace_back(marker);
    }
}

Road::~Road()
{
    if (mBlinkTimer)
    {
        mBlinkTimer->Destroy();
    }
}

bool Road::IsFromPlayer() const
{
    return mStartFort && mStartFort->Camp() == FortCamp::Blue;
}

bool Road::ContainFort(const FortBase* pFort) const
{
    // Without the null check a null argument would match an end whose handle is empty.
    return pFort != nullptr && (mStartFort.Get() == pFort || mEndFort.Get() == pFort);
}

FortBase* Road::GetOppositeFort(const FortBase* pFort) const
{
    if (pFort == nullptr)
    {
        return nullptr;
    }
    if (mStartFort.Get() == pFort)
    {
        return mEndFort.Get();
    }
    if (mEndFort.Get() == pFort)
    {
        return mStartFort.Get();
    }
    return nullptr;
}

const std::vector<engine::Vector3>* Road::GetOutPath(const FortBase* pFort) const
{
    if (pFort == nullptr)
    {
        return nullptr;
    }
    if (mStartFort.Get() == pFort)
    {
        // The pointer leads into this road's own vector, so it must not be used after the road is
        // gone.
        return &mForwardPath;
    }
    return mEndFort.Get() == pFort ? &mReversePath : nullptr;
}

const std::vector<engine::Vector3>* Road::GetInPath(const FortBase* pFort) const
{
    if (pFort == nullptr)
    {
        return nullptr;
    }
    if (mStartFort.Get() == pFort)
    {
        return &mReversePath;
    }
    return mEndFort.Get() == pFort ? &mForwardPath : nullptr;
}

void Road::ResetPath(const FortBase* pFort, bool pIsOut)
{
    const std::vector<engine::Vector3>* path = pIsOut ? GetOutPath(pFort) : GetInPath(pFort);
    if (path == nullptr)
    {
        return;
    }
    const std::size_t markers = mRoadPoints.size();
    for (std::size_t i = 0; i < path->size() && i < markers; ++i)
    {
        engine::GameObject* marker = mRoadPoints[i].Get();
        if (marker == nullptr)
        {
            continue;
        }
        // The two end markers stay hidden. This also keeps i + 1 below inside the path, as path
        // and markers have the same length: with 5 points only 1, 2 and 3 are placed.
        if (i == 0 || i + 1 >= markers)
        {
            marker->SetActive(false);
            continue;
        }
        engine::Transform& transform = marker->GetTransform();
        transform.SetPosition((*path)[i]);
        const engine::Vector3 direction = (*path)[i + 1] - (*path)[i];
        // Two equal points give no direction and normalizing would divide by zero, so the marker
        // keeps its earlier turn.
        if (glm::length(direction) > 0.0f)
        {
            transform.SetUp(glm::normalize(direction));
        }
    }
}

void Road::SetInnerMarkersVisible(bool pVisible)
{
    for (std::size_t i = 1; i + 1 < mRoadPoints.size(); ++i)
    {
        if (engine::GameObject* marker = mRoadPoints[i].Get())
        {
            marker->SetActive(pVisible);
        }
    }
}

void Road::ShowPath(const FortBase* pFort, bool pIsOut)
{
    if (mBlinkTimer)
    {
        mBlinkTimer->CancelTimer();
    }
    ResetPath(pFort, pIsOut);
    SetInnerMarkersVisible(true);
}

void Road::HidePath()
{
    if (mBlinkTimer && mBlinkTimer->IsRunning())
    {
        return;
    }
    SetInnerMarkersVisible(false);
}

void Road::BlinkPath(TimerManager& pTimers, const FortBase* pFort, bool pIsOut)
{
    ResetPath(pFort, pIsOut);
    if (!mBlinkTimer)
    {
        mBlinkTimer = pTimers.CreateTimerUnit();
    }
    // Starting from hidden, flips 1, 3, 5, 7 and 9 show the markers and the even ones hide them,
    // so the tenth leaves none visible.
    mBlinkToggle = false;
    // The timer outlives nothing it should not: a road gone before its blink ends is simply not flipped.
    mBlinkTimer->StartTimer(
        [weak = weak_from_this()]
        {
            // The lock fails once the last owner has let go, and also for a road not held by a
            // shared_ptr, which would then never flip.
            if (const std::shared_ptr<Road> road = weak.lock())
            {
                road->Blink();
            }
        },
        0.2f, 10, false, false);
}

void Road::Blink()
{
    mBlinkToggle = !mBlinkToggle;
    SetInnerMarkersVisible(mBlinkToggle);
}

} // namespace game
