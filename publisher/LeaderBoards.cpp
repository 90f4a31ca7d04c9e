/*
 * Every operation has an empty body, so a reported score is dropped and nobody is signed in.
 */
#include "publisher/LeaderBoards.h"

namespace game
{

void LeaderBoards::init() {}

void LeaderBoards::AuthenticateToGameCenter() {}

void LeaderBoards::ReportScore(std::int64_t score, const std::string& leaderboardID)
{
    (void)score;
    (void)leaderboardID;
}

void LeaderBoards::ShowLeaderboard() {}

} // namespace game
