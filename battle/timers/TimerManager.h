#pragma once
/// TimerManager: the one timer service of the game. It lives on its own object that survives scene loads
/// and advances every TimerUnit once per frame in its Update, on the frame thread.

#include "battle/timers/TimerUnit.h"
#include "engine/core/MonoSingleton.h"

#include <functional>
#include <memory>
#include <vector>

namespace game
{

class TimerManager : public engine::D_MonoSingleton<TimerManager>
{
    ENGINE_COMPONENT(TimerManager)

public:
    /// Called by owners to get a new idle unit (appended to the list); it does nothing until started.
    std::shared_ptr<TimerUnit> CreateTimerUnit();
    /// Called by owners for fire-and-forget work: a new unit started with auto-destroy set.
    std::shared_ptr<TimerUnit> Schedule(std::function<void()> pDelDone, float pSeconds, int pCount,
                                        bool pIgnoreTimeScale);
    /// Same as pUnit->Destroy(); a null unit is ignored.
    void DestroyTimerUnit(const std::shared_ptr<TimerUnit>& pUnit);
    /// Marks every unit destroyed; the next step removes them and none of their actions runs again.
    void ClearAll();

    /// The per-frame step: advances every unit once (also those created during the step), then drops the
    /// units found destroyed. Update() calls it with the frame's times; benchmarks call it directly.
    void Step(float pDeltaTime, float pUnscaledDeltaTime);

    /// Engine Update stage: runs Step with the scaled and unscaled frame time.
    void Update() override;

    /// Every unit in creation order.
    const std::vector<std::shared_ptr<TimerUnit>>& TimerList() const { return mTimerList; }
    /// Units found destroyed during the current step; emptied at the end of each step.
    const std::vector<std::shared_ptr<TimerUnit>>& DestroyList() const { return mDestroyList; }

private:
    void RemoveDestroyed();

    std::vector<std::shared_ptr<TimerUnit>> mTimerList;
    std::vector<std::shared_ptr<TimerUnit>> mDestroyList;
};

} // namespace game
