/*
 * Switches between the home and battle scenes, derives the map from the player's level and renews
 * the rewards object for each match. Both loads go through BeginLoad, which raises a load counter
 * and clears what belongs to the old scene before the new one is requested. ToNext relies on that
 * counter to ignore repeated requests and late callbacks.
 */
#include "game/flow/GameManager.h"

#include "battle/digging/DiggerManager.h"
#include "battle/geometry/Utility.h"
#include "battle/timers/TimerManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "publisher/RavloSDKManager.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"

#include <algorithm>

namespace game
{

int GameManager::CurrentMapID() const
{
    // Levels 1 to 5 give map 0 and 6 to 10 give map 1; with three maps, level 16 wraps round to 15
    // / 5 % 3 = 0. Raising TotalMap to at least 1 avoids a modulo by zero.
    const int maps = std::max(GameConfig::Instance().TotalMap, 1);
    return ((PlayerData::Instance().CurrentLevel() - 1) / 5) % maps;
}

std::string GameManager::MapName(int pMapId)
{
    switch (pMapId)
    {
    case 0:
        return LanguageConfig::Instance().GetText("Forest");
    case 1:
        return LanguageConfig::Instance().GetText("IceAge");
    case 2:
        return LanguageConfig::Instance().GetText("Desert");
    default:
        return {};
    }
}

std::string GameManager::CurrentMapName() const
{
    return MapName(CurrentMapID());
}

int GameManager::NextMapID() const
{
    return (CurrentMapID() + 1) % std::max(GameConfig::Instance().TotalMap, 1);
}

MatchOutcome GameManager::NewMatchOutcome()
{
    NewMatchRewards();
    return MatchOutcome{mRewards, &PlayerData::Instance(), &GameConfig::Instance()};
}

void GameManager::BeginLoad()
{
    ++mSceneLoads;
    NewMatchRewards();
    TimerManager::Instance().ClearAll();
    DiggerManager::Instance().ClearAll();
}

void GameManager::LoadMain()
{
    BeginLoad();
    engine::SceneManager::LoadScene(kHomeScene);
}

void GameManager::LoadGame()
{
    BeginLoad();
    engine::SceneManager::LoadScene(kBattleScene);
}

void GameManager::ToHome()
{
    // The load is requested before the ad and no callback is passed, so going home does not wait
    // for the ad.
    LoadMain();
    RavloSDKManager::Instance().PlayInterstitialAd(std::string(Const::AdsValue::Home), nullptr,
                                                   RavloSDKManager::IVType::IV1);
}

void GameManager::ToNext()
{
    // Equal values mean that no load has happened since the last request. If the first call comes
    // at count 4, it stores 4 and a second call returns here; the load then makes the count 5 and
    // requests are accepted again.
    if (mNextAskedAt == mSceneLoads)
    {
        engine::Debug::Log("ToNext: the next battle is already on its way");
        return;
    }
    mNextAskedAt = mSceneLoads;
    // The callback may outlive this component, so it holds a handle it can test instead of a bare
    // this.
    const engine::Handle<GameManager> self(this);
    RavloSDKManager::Instance().PlayInterstitialAd(
        std::string(Const::AdsValue::LevelEnd),
        [self, asked = mSceneLoads]
        {
            // A later load (home, a debug level) has replaced the scene that asked: it is not left twice.
            if (self && self->mSceneLoads == asked)
            {
                self->LoadGame();
            }
        },
        RavloSDKManager::IVType::IV1);
}

void GameManager::ResetEnemySoldierSkin()
{
    mEnemySoldierSkin = Utility::GetRandomElement(GameConfig::Instance().AllSoldierSkin,
                                                  PlayerData::Instance().CurSoldierSkin());
}

} // namespace game
