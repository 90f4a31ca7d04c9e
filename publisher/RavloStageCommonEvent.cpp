/*
 * Turns a level's start, duration and result into analytics events. StageStartEvent stores the
 * start time and StageTimeEvent measures from it, so the start must be reported first for the
 * duration to belong to the current level. The failure and success events carry just the level
 * number and leave the clock alone.
 */
#include "publisher/RavloStageCommonEvent.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/StaticStringsEvent.h"

#include <cmath>
#include <string>

namespace game
{

namespace
{

float GameClockNow()
{
    return static_cast<float>(engine::Time::TimeSinceStart());
}

} // namespace

void RavloStageCommonEvent::SetBeginStageTime()
{
    stageStartedTime = GameClockNow();
}

int RavloStageCommonEvent::GetStageDeltaTime()
{
    engine::Debug::Log("获取一关的时间间隔");
    // A begun second counts in full: a start at 10.0 and a reading at 12.25 give 3, a reading at
    // 12.0 gives 2. The start time is kept, so later calls measure from the same point.
    return static_cast<int>(std::ceil(GameClockNow() - stageStartedTime));
}

void RavloStageCommonEvent::StageStartEvent(int _levelId)
{
    stageStartedTime = GameClockNow();
    RavloAnalyticsManager::Instance().LogEventByUmeng(
        StaticStringsEvent::stage_start, StaticStringsEvent::stage_level, std::to_string(_levelId));
}

void RavloStageCommonEvent::StageTimeEvent(int _levelId)
{
    const int seconds = GetStageDeltaTime();
    RavloAnalyticsManager::Instance().LogEventByUmeng(
        StaticStringsEvent::stage_time, StaticStringsEvent::stage_level, std::to_string(_levelId),
        StaticStringsEvent::time_long, std::to_string(seconds));
}

void RavloStageCommonEvent::StageFailureEvent(int _levelId)
{
    RavloAnalyticsManager::Instance().LogEventByUmeng(
        StaticStringsEvent::stage_failure, StaticStringsEvent::stage_level, std::to_string(_levelId));
}

void RavloStageCommonEvent::StageSuccessEvent(int _levelId)
{
    RavloAnalyticsManager::Instance().LogEventByUmeng(
        StaticStringsEvent::stage_success, StaticStringsEvent::stage_level, std::to_string(_levelId));
}

} // namespace game
