#pragma once
/// MatchReport: what one match ended with, and the hooks of a run that plays matches by itself (the
/// `--matches` option, the golden match tests, the match benchmark). The program fills the hooks; the
/// battle controller reads them.

#include "battle/forts/FortTypes.h"
#include "battle/map/CampTotals.h"

#include <functional>
#include <optional>
#include <string>

namespace game
{

/// The result of one match.
struct MatchResult
{
    /// The level played.
    int mLevel = 0;
    /// The camp that held every non-neutral fort; none when the match clock ran out.
    std::optional<FortCamp> mWinner;
    /// Game seconds from the start of the match to its end.
    double mSeconds = 0.0;
    /// Forts of each camp at the end.
    CampTotals mForts;
    /// The player's coins at the end (after the match's reward).
    int mCoins = 0;

    /// One line: "level 3: Blue won after 41.2 s; forts Blue 3, Red 0, Empty 1; coins 150".
    std::string Describe() const;
};

/// The hooks of the current engine's run.
struct MatchRun
{
    /// An AI plays the blue camp too, and the result panels are answered as a player would (skip on a win,
    /// retry on a loss).
    bool mAutoplay = false;
    /// A player bot plays the blue camp through the pointer (no guide is shown to it).
    bool mBot = false;
    /// Told each result once, when the match ends.
    std::function<void(const MatchResult&)> DelMatchOver;

    /// The run of the current engine.
    static MatchRun& Current();
};

} // namespace game
