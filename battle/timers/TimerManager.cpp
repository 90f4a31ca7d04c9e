#include "battle/timers/TimerManager.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"

#include <utility>

namespace game
{

using namespace engine;

std::shared_ptr<TimerUnit> TimerManager::CreateTimerUnit()
{
    auto unit = std::make_shared<TimerUnit>();
    mTimerList.push_back(unit);
    return unit;
}

std::shared_ptr<TimerUnit> TimerManager::Schedule(std::function<void()> pDelDone, float pSeconds, int pCount,
                                                  bool pIgnoreTimeScale)
{
    auto unit = CreateTimerUnit();
    unit->StartTimer(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale, true);
    return unit;
}

void TimerManager::DestroyTimerUnit(const std::shared_ptr<TimerUnit>& pUnit)
{
    if (pUnit)
    {
        pUnit->Destroy();
    }
}

void TimerManager::ClearAll()
{
    for (const auto& unit : mTimerList)
    {
        unit->Destroy();
    }
}

void TimerManager::Update()
{
    // Fort sends and recoveries are timer actions: the timer step is the forts' part of a frame.
    const engine::ProfileScope profile(engine::ProfilePart::Forts);
    Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TimerManager::Step(float pDeltaTime, float pUnscaledDeltaTime)
{
    if (mTimerList.empty())
    {
        return;
    }
    // The length is re-read each time: units created by actions join this pass. The raw pointer stays
    // valid when the vector grows, and nothing removes units before the pass ends.
    for (std::size_t i = 0; i < mTimerList.size(); ++i)
    {
        TimerUnit* unit = mTimerList[i].get();
        if (unit->mDestroyed)
        {
            mDestroyList.push_back(mTimerList[i]);
        }
        else
        {
            unit->Update(pDeltaTime, pUnscaledDeltaTime);
        }
    }
    if (!mDestroyList.empty())
    {
        RemoveDestroyed();
    }
}

void TimerManager::RemoveDestroyed()
{
    // One stable pass instead of an erase per unit; a unit listed k times loses its first k occurrences,
    // as repeated first-occurrence erases would.
    for (const auto& unit : mDestroyList)
    {
        ++unit->mPendingRemovals;
    }
    std::size_t write = 0;
    for (std::size_t read = 0; read < mTimerList.size(); ++read)
    {
        TimerUnit& unit = *mTimerList[read];
        if (unit.mPendingRemovals > 0)
        {
            --unit.mPendingRemovals;
            continue;
        }
        if (write != read)
        {
            mTimerList[write] = std::move(mTimerList[read]);
        }
        ++write;
    }
    mTimerList.resize(write);
    // Entries left from a step an action aborted may name units no longer in the list.
    for (const auto& unit : mDestroyList)
    {
        unit->mPendingRemovals = 0;
    }
    mDestroyList.clear();
}

} // namespace game
