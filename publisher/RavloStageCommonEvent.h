#pragma once
/// RavloStageCommonEvent: reports the start, duration and result of each level on the scaled game clock.

#include "engine/core/Component.h"
#include "publisher/RavloSingleton.h"

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RavloStageCommonEvent : public RavloSingletonComponent<RavloStageCommonEvent>
{
    ENGINE_COMPONENT(RavloStageCommonEvent)
public:
    /// Game-clock seconds at the start of the current level (0 until the first start).
    float stageStartedTime = 0.0f;

    /// Not called by the game; marks the level start on the game clock.
    void SetBeginStageTime();
    /// Called by StageTimeEvent; whole game-clock seconds since the level start, rounded up.
    int GetStageDeltaTime();
    /// Called when a match starts; marks the start and sends "stage_start".
    void StageStartEvent(int _levelId);
    /// Called when a match ends, before the result event; sends "stage_time" with the whole seconds.
    void StageTimeEvent(int _levelId);
    /// Called when the match is lost; sends "stage_failure".
    void StageFailureEvent(int _levelId);
    /// Called when the match is won; sends "stage_success".
    void StageSuccessEvent(int _levelId);
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
