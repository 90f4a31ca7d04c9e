#pragma once
/// GameManager: the cross-scene manager. It loads the home and battle scenes (clearing the timers and the
/// digger pool first, so nothing scheduled in one scene runs in the next), knows the current map, and
/// draws the enemy soldier skin of each match.

#include "battle/forts/FortTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoSingleton.h"
#include "game/rewards/MatchOutcome.h"
#include "game/rewards/MatchRewards.h"

#include <memory>
#include <string>

namespace game
{

class GameManager : public engine::D_MonoSingleton<GameManager>
{
    ENGINE_COMPONENT(GameManager)
public:
    /// Scene indices.
    static constexpr int kInitScene = 0;
    static constexpr int kHomeScene = 1;
    static constexpr int kBattleScene = 2;

    /// The home scene controller while the home scene runs, else none.
    engine::Handle<engine::Component> mCurMain;
    /// The battle controller while a battle runs, else none.
    engine::Handle<engine::Component> mCurGame;
    /// The soldier skin drawn for the red camp at each match start; 0 before the first draw.
    int mEnemySoldierSkin = 0;

    /// Always Blue.
    static FortCamp PlayerCamp() { return FortCamp::Blue; }
    engine::Component* CurrentMain() const { return mCurMain.Get(); }
    engine::Component* CurrentGame() const { return mCurGame.Get(); }
    void SetMain(engine::Component* pMain) { mCurMain = pMain; }
    void SetGame(engine::Component* pGame) { mCurGame = pGame; }

    /// ((current level - 1) / 5) mod TotalMap: five levels a map, cycling over the maps.
    int CurrentMapID() const;
    /// The localised name of the current map ("Forest", "IceAge", "Desert"); empty for other ids.
    std::string CurrentMapName() const;
    /// (CurrentMapID + 1) mod TotalMap.
    int NextMapID() const;
    /// The localised name of map pMapId; empty for ids past the three themes.
    static std::string MapName(int pMapId);

    /// Clears the timers and the digger pool, then loads the home scene.
    void LoadMain();
    /// Clears the timers and the digger pool, then loads the battle scene.
    void LoadGame();
    /// LoadMain, then the "home" interstitial.
    void ToHome();
    /// The "stage_end" interstitial, then LoadGame when the facade calls back. While one such request waits
    /// for its interstitial, a further ToNext asks nothing (the next battle is already on its way); a
    /// continuation that calls back after another scene load has happened loads nothing.
    void ToNext();
    /// What the current match's result pays; the battle controller applies the result through it and the
    /// result panels pay their extras through it. Empty (it pays nothing) until a result is applied.
    MatchRewards& Rewards() { return *mRewards; }
    /// Starts the rewards of a new match; every scene load does it too, so no result outlives its scene.
    void NewMatchRewards() { mRewards = std::make_shared<MatchRewards>(); }
    /// Starts the rewards of a new match and hands them out with the player record and the config: what the
    /// battle controller applies its result through.
    MatchOutcome NewMatchOutcome();
    /// Draws mEnemySoldierSkin among the soldier skins other than the player's.
    void ResetEnemySoldierSkin();
    int EnemySoldierSkin() const { return mEnemySoldierSkin; }

private:
    /// Counts the loads, drops the match's rewards, clears the timers and the digger pool.
    void BeginLoad();

    /// Scene loads so far; a "stage_end" continuation loads only when no load came after its request.
    int mSceneLoads = 0;
    /// mSceneLoads when the "stage_end" request that still waits was made; -1 when none was.
    int mNextAskedAt = -1;
    /// The current match's rewards.
    std::shared_ptr<MatchRewards> mRewards = std::make_shared<MatchRewards>();
};

} // namespace game
