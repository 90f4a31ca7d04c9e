/*
 * Runs one battle from setup to result. Start gathers the outcome, the setup and the services and
 * builds the board; StartGame then connects the panel and map callbacks and sets the clock and the
 * AIs going. The callbacks come back through OnTimeOver and OnWinnerOut, which both lead to
 * GameOver and then Report, and mIsOver lets only the first result through. Beside this,
 * StartInterstitialCD and PlayInGameInterstitial call each other in turn until the match is over.
 */
#include "game/controllers/GameLogic.h"

#include "battle/ai/EnemyAI.h"
#include "battle/bot/PlayerBot.h"
#include "battle/control/Finger.h"
#include "battle/game/BattleBoard.h"
#include "battle/map/MapManager.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/MatchServices.h"
#include "battle/match/MatchSetup.h"
#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/controllers/MatchReport.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelGame.h"
#include "game/panels/PanelLose.h"
#include "game/panels/PanelTopBar.h"
#include "game/panels/PanelWin.h"
#include "publisher/RavloSDKManager.h"
#include "publisher/RavloStageCommonEvent.h"
#include "publisher/RavloUtils.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"
#include "ui/audio/AudioManager.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace game
{

namespace
{

constexpr int kUrgentSeconds = 20;

} // namespace

void GameLogic::Awake()
{
    mFinger = GetGameObject().GetComponentInChildren<Finger>(true);
    mEnemyAI = GetGameObject().GetComponentInChildren<EnemyAI>(true);
}

void GameLogic::OnDestroy()
{
    // Already empty after GameOver, which destroys and resets the timer itself; this covers a
    // match left without a result.
    if (mInterstitialTimer)
    {
        mInterstitialTimer->Destroy();
    }
}

void GameLogic::Start()
{
    RavloUtils::InitTenjinFirst();
    GameManager& manager = GameManager::Instance();
    manager.SetMain(nullptr);
    // BackKey casts the manager's current game to GameLogic to learn whether a match is running.
    manager.SetGame(this);
    // An outcome handed in earlier is kept. It must be set before the lines below, because the
    // record and the config are read through it for the rest of the match.
    if (!mOutcome)
    {
        mOutcome = manager.NewMatchOutcome();
    }
    const PlayerData& player = *mOutcome->mRecord;
    mCurLevel = player.CurrentLevel();
    MatchSetup& setup = MatchSetup::Current();
    setup.mMapId = manager.CurrentMapID();
    setup.mPlayerCamp = GameManager::PlayerCamp();
    // Gathered once here and handed to the board, the finger and the AI: inside the match nothing looks
    // its collaborators up.
    mServices = MatchServices::Live();
    const std::shared_ptr<const MatchServices>& services = mServices;
    // Without a board the match does not begin: StartGame is skipped, so there are no callbacks,
    // clock or AI, and the usage events at the end are not sent.
    if (!BattleBoard::Build(services))
    {
        return;
    }
    const FortCamp playerCamp = setup.mPlayerCamp;
    if (mFinger)
    {
        mFinger->Init(services, playerCamp);
    }
    if (mEnemyAI)
    {
        mEnemyAI->Init(services, playerCamp);
    }
    if (MatchRun::Current().mAutoplay)
    {
        // The blue camp's AI thinks the red camp is the player's, so it plays blue.
        mPlayerAI = GetGameObject().AddComponent<EnemyAI>();
        mPlayerAI->Init(services, FortCamp::Red);
    }
    // The run's player bot, if there is one, plays this match through the finger against the red AI.
    if (PlayerBot* bot = engine::FindObjectOfType<PlayerBot>(true); bot != nullptr && mFinger)
    {
        bot->PlayMatch(services, *mFinger, mEnemyAI.Get());
    }
    // Comes after each Init, since it activates the finger and starts the AIs with the services
    // and camps they were given.
    StartGame();
    RavloSDKManager& sdk = RavloSDKManager::Instance();
    sdk.LogEventByUmeng(std::string(Const::AdsEvent::Use_Fort), std::string(Const::AdsKey::FortName),
                        Const::AdsValue::GetFortName(player.CurFortSkin()));
    sdk.LogEventByUmeng(std::string(Const::AdsEvent::Use_Soldier), std::string(Const::AdsKey::SoldierName),
                        Const::AdsValue::GetSoldierName(player.CurSoldierSkin()));
    sdk.LogEventByUmeng(std::string(Const::AdsEvent::Use_Monster), std::string(Const::AdsKey::MonsterName),
                        Const::AdsValue::GetMonsterName(player.CurMonsterSkin()));
}

void GameLogic::StartGame()
{
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr)
    {
        if (PanelTopBar* topBar = ui->OpenUI<PanelTopBar>())
        {
            topBar->ShowSettings(false);
        }
        mGamePanel = ui->OpenUI<PanelGame>();
    }
    // The callbacks below capture this handle instead of the raw pointer, because the panel, the
    // map or the timer may call after this component is gone; the handle then tests false and the
    // call does nothing.
    const engine::Handle<GameLogic> self(this);
    // The clock belongs to the panel: without one no countdown starts, and the match can end only
    // through the map's winner.
    if (mGamePanel)
    {
        mGamePanel->DelTimeOver = [self]
        {
            if (self)
            {
                self->OnTimeOver();
            }
        };
        mGamePanel->DelHome = [self]
        {
            if (self)
            {
                self->ToHome();
            }
        };
        mGamePanel->StartTimer(mOutcome->mConfig->GameTime, kUrgentSeconds);
    }
    GameManager& manager = GameManager::Instance();
    // The reset comes before the read, so the setup takes the skin that the reset leaves behind.
    manager.ResetEnemySoldierSkin();
    MatchSetup::Current().mEnemySoldierSkin = manager.EnemySoldierSkin();
    MapManager* map = MapManager::Instance();
    map->DelWinnerOut = [self](FortCamp pCamp)
    {
        if (self)
        {
            self->OnWinnerOut(pCamp);
        }
    };
    map->DelTroopsChanged = [self](const CampTotals& pTroops)
    {
        if (self)
        {
            self->TroopsChanged(pTroops);
        }
    };
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayBGMusic(SoundType::Music_Background, 1.0f);
    }
    mStartTime = engine::Time::TimeSinceStart();
    mServices->Events().MarkMatchStart();
    mServices->Events().Record(fmt::format("start level {}", mCurLevel));
    // The forts go active only after the map's callbacks are set, so what they report from here on
    // finds a listener.
    map->ActiveAllFort(true);
    const bool autoplay = MatchRun::Current().mAutoplay;
    if (mFinger)
    {
        // With autoplay the finger stays off, because mPlayerAI plays the blue camp in its place.
        mFinger->Active(!autoplay);
    }
    if (mEnemyAI)
    {
        mEnemyAI->StartAI();
    }
    if (mPlayerAI)
    {
        mPlayerAI->StartAI();
    }
    RavloStageCommonEvent::Instance().StageStartEvent(mCurLevel);
    StartInterstitialCD();
}

void GameLogic::StartInterstitialCD()
{
    // Made once and reused for each cool-down; GameOver drops it.
    if (!mInterstitialTimer)
    {
        mInterstitialTimer = TimerManager::Instance().CreateTimerUnit();
    }
    // Undoes the 0 that PlayInGameInterstitial sets; without it the game would stay frozen after
    // the first ad.
    engine::Time::SetTimeScale(1.0f);
    const engine::Handle<GameLogic> self(this);
    mInterstitialTimer->StartTimer(
        [self]
        {
            if (self)
            {
                self->PlayInGameInterstitial();
            }
        },
        static_cast<float>(mOutcome->mConfig->InterstitialCD), 1, false, false);
}

void GameLogic::PlayInGameInterstitial()
{
    // Time stands still until the ad callback runs. Both of its branches bring the scale back to
    // 1, one of them through StartInterstitialCD.
    engine::Time::SetTimeScale(0.0f);
    const engine::Handle<GameLogic> self(this);
    RavloSDKManager::Instance().PlayInterstitialAd(
        std::string(Const::AdsValue::InGame),
        [self]
        {
            if (self && !self->mIsOver)
            {
                self->StartInterstitialCD();
            }
            else
            {
                // The match ended (or its scene went) while the ad was up: only the time scale comes back.
                engine::Time::SetTimeScale(1.0f);
            }
        },
        RavloSDKManager::IVType::IV1);
}

void GameLogic::TroopsChanged(const CampTotals& pTroopsDic)
{
    // Summed as float so that the share is not an integer division. With blue 30, red 10 and
    // neutral 20 the sum is 40, and a blue player's share is 30 / 40 = 0.75.
    float sum = 0.0f;
    for (const auto& [camp, troops] : pTroopsDic.mEntries)
    {
        if (camp != FortCamp::Empty)
        {
            sum += static_cast<float>(troops);
        }
    }
    // With no troops outside the neutral camp there is nothing to divide by, and the bar keeps its
    // last value.
    if (sum > 0.0f && mGamePanel)
    {
        mGamePanel->UpdateTroop(static_cast<float>(pTroopsDic.Of(GameManager::PlayerCamp())) / sum);
    }
}

void GameLogic::OnWinnerOut(FortCamp pCamp)
{
    // GameOver makes the same check, but without this one a late winner would still be recorded
    // and reported a second time.
    if (mIsOver)
    {
        return;
    }
    mServices->Events().Record(fmt::format("winner {}", CampName(pCamp)));
    // The reason is passed on a win too, but GameOver shows it only on the lose panel.
    GameOver(pCamp == mServices->Setup().mPlayerCamp, LoseReason::FortsFell);
    Report(pCamp);
}

void GameLogic::OnTimeOver()
{
    if (mIsOver)
    {
        return;
    }
    mServices->Events().Record("time over");
    GameOver(false, LoseReason::TimeUp);
    Report(std::nullopt);
}

void GameLogic::GameOver(bool pIsWin, LoseReason pReason)
{
    if (mIsOver)
    {
        return;
    }
    // Set before the steps below, so a result that arrives while they run is turned away.
    mIsOver = true;
    if (mInterstitialTimer)
    {
        mInterstitialTimer->CancelTimer();
        mInterstitialTimer->Destroy();
        // Emptied so that OnDestroy does not destroy it again. If an ad is up at this moment, its
        // callback sees mIsOver and starts no new cool-down.
        mInterstitialTimer.reset();
    }
    if (mGamePanel)
    {
        mGamePanel->StopTimer();
    }
    // Stored whole before the result shows.
    mOutcome->ApplyResult(pIsWin);
    UIManager* ui = UIManager::Instance();
    if (pIsWin)
    {
        if (ui != nullptr)
        {
            ui->OpenUI<PanelWin>();
        }
    }
    else if (ui != nullptr)
    {
        if (PanelLose* lose = ui->OpenUI<PanelLose>())
        {
            lose->ShowReason(pReason);
        }
    }
    if (MapManager* map = mServices->Map())
    {
        map->ActiveAllFort(false);
    }
    if (mFinger)
    {
        mFinger->Active(false);
    }
    // mPlayerAI is empty without autoplay, hence the check on each handle.
    for (const engine::Handle<EnemyAI>& ai : {mEnemyAI, mPlayerAI})
    {
        if (ai)
        {
            ai->StopAI();
        }
    }
    RavloStageCommonEvent& stage = RavloStageCommonEvent::Instance();
    // Uses the level taken at Start, because the result applied above may have moved the player
    // on: a win on level 3 is still logged as level 3.
    stage.StageTimeEvent(mCurLevel);
    if (pIsWin)
    {
        stage.StageSuccessEvent(mCurLevel);
    }
    else
    {
        stage.StageFailureEvent(mCurLevel);
    }
    mServices->Events().Record(fmt::format("stage {} level {}", pIsWin ? "success" : "failure", mCurLevel));
}

void GameLogic::Report(std::optional<FortCamp> pWinner)
{
    MatchRun& run = MatchRun::Current();
    // With no hook set the result is not even assembled.
    if (!run.DelMatchOver)
    {
        return;
    }
    MatchResult result;
    result.mLevel = mCurLevel;
    result.mWinner = pWinner;
    // A match started at 12.5 s and ended at 53.7 s gives 41.2.
    result.mSeconds = engine::Time::TimeSinceStart() - mStartTime;
    if (const MapManager* map = MapManager::Instance())
    {
        result.mForts = map->FortsByCamp();
    }
    // Both callers run GameOver first, so the coins already include the reward of a win.
    result.mCoins = mOutcome->mRecord->Coin();
    run.DelMatchOver(result);
}

void GameLogic::ToHome()
{
    // GameOver is not called, so no result is applied or reported; OnDestroy takes care of the
    // interstitial timer when the component goes.
    GameManager::Instance().ToHome();
}

} // namespace game
