#pragma once
/// LeaderBoards: the game-centre leaderboard component; its operations do nothing.

#include "engine/core/Component.h"
#include "publisher/RavloSingleton.h"

#include <cstdint>
#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class LeaderBoards : public RavloSingletonComponent<LeaderBoards>
{
    ENGINE_COMPONENT(LeaderBoards)
public:
    /// Whether the player signed in to the game centre; never set.
    bool isAuthenticatedToGameCenter = false;

    /// Empty.
    void init();
    /// Empty.
    void AuthenticateToGameCenter();
    /// Empty.
    void ReportScore(std::int64_t score, const std::string& leaderboardID);
    /// Empty.
    void ShowLeaderboard();
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
