#pragma once
/// MatchOutcome: where one match's result goes, handed to the battle controller when the match starts: the
/// rewards owner that applies it, the player record it pays into and the config that prices it. The scene
/// flow builds it (GameManager::NewMatchOutcome); the controller uses nothing else between the winner and
/// the save.

#include <memory>

namespace game
{

class GameConfig;
class MatchRewards;
class PlayerData;

struct MatchOutcome
{
    /// Shared with the scene flow, whose result panels pay their extras through it.
    std::shared_ptr<MatchRewards> mRewards;
    // Engine state, which outlives the battle scene that holds this value. A record dropped and loaded
    // again under a running match (only tests and the record fuzz program do it) must be handed in anew.
    PlayerData* mRecord = nullptr;
    const GameConfig* mConfig = nullptr;

    /// Applies the result once (see MatchRewards::ApplyResult); false for later calls.
    bool ApplyResult(bool pIsWin) const;
};

} // namespace game
