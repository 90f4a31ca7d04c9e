/*
 * Formats a finished match as one line of text and fetches the run's hooks, which live in the
 * current engine's state.
 */
#include "game/controllers/MatchReport.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

namespace game
{

std::string MatchResult::Describe() const
{
    std::string forts;
    for (const auto& [camp, count] : mForts.mEntries)
    {
        // The separator goes before each entry but the first: Blue 3 and Red 0 give "Blue 3, Red
        // 0".
        forts += fmt::format("{}{} {}", forts.empty() ? "" : ", ", CampName(camp), count);
    }
    const std::string outcome = mWinner ? fmt::format("{} won after {:.1f} s", CampName(*mWinner), mSeconds)
                                        : fmt::format("time over after {:.1f} s", mSeconds);
    return fmt::format("level {}: {}; forts {}; coins {}", mLevel, outcome, forts.empty() ? "none" : forts,
                       mCoins);
}

MatchRun& MatchRun::Current()
{
    return engine::Engine::Get().State<MatchRun>();
}

} // namespace game
