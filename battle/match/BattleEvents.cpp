/*
 * Keeps an event log in memory as text lines stamped with the seconds since a movable origin.
 * SetRecording opens the gate that Record checks, while MarkMatchStart moves the origin and leaves
 * earlier lines in place. Each stored line is also passed to DelLine when that is set.
 */
#include "battle/match/BattleEvents.h"

#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace game
{

BattleEvents& BattleEvents::Current()
{
    return engine::Engine::Get().State<BattleEvents>();
}

void BattleEvents::SetRecording(bool pRecording)
{
    mRecording = pRecording;
    if (pRecording)
    {
        mLines.clear();
        MarkMatchStart();
    }
}

void BattleEvents::MarkMatchStart()
{
    mOrigin = engine::Time::TimeSinceStart();
}

void BattleEvents::Record(std::string_view pText)
{
    if (!mRecording)
    {
        return;
    }
    // Eight columns with three decimals keep the stamps aligned: 12.5 seconds is written as 12.500
    // after two spaces.
    mLines.push_back(fmt::format("{:8.3f} {}", engine::Time::TimeSinceStart() - mOrigin, pText));
    if (DelLine)
    {
        DelLine(mLines.back());
    }
}

std::string BattleEvents::FortName(const FortBase* pFort)
{
    if (const MapManager* map = MapManager::Instance(); map != nullptr && pFort != nullptr)
    {
        const auto& forts = map->FortList();
        for (std::size_t i = 0; i < forts.size(); ++i)
        {
            if (forts[i].Get() == pFort)
            {
                // The index counts from zero, so the first fort listed is "fort 0".
                return fmt::format("fort {}", i);
            }
        }
    }
    return "fort ?";
}

} // namespace game
