/*
 * Pays a match's result and its video extras into the player record, with flags that stop a second
 * payment. ApplyResult comes first: it fills mWin and mLatestStep, and the Pay methods refuse
 * until these hold something to pay for. A speed-up replaces mLatestStep, so PayMonsterSkin can
 * give a skin that either step completed.
 */
#include "game/rewards/MatchRewards.h"

#include "engine/log/Debug.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"

#include <utility>

namespace game
{

using engine::Debug;

bool MatchRewards::ApplyResult(PlayerData& pRecord, const GameConfig& pConfig, bool pIsWin)
{
    // The flag is set before the result is looked at, so a loss uses up the one call too and still
    // returns true, with mWin left empty.
    if (std::exchange(mApplied, true))
    {
        return false;
    }
    if (!pIsWin)
    {
        return true;
    }
    const PlayerData::OneSave save(pRecord);
    WinReward win;
    pRecord.AddLevel();
    if (pRecord.ChangeCoin(pConfig.NormalCoinReward))
    {
        win.mCoins = pConfig.NormalCoinReward;
    }
    win.mReviewDue = pRecord.TakeCommentTurn();
    if (const int skin = pRecord.NextMonsterSkin(); skin != -1)
    {
        win.mMonster = Step(pRecord, skin);
    }
    mLatestStep = win.mMonster;
    mWin = win;
    return true;
}

bool MatchRewards::TakeReviewPrompt()
{
    // The order matters: mReviewTaken is set only when a review is really due, so asking before
    // the win does not use the prompt up.
    return mWin && mWin->mReviewDue && !std::exchange(mReviewTaken, true);
}

// With a normal reward of 50 and an ad reward of 200 the video adds 150. The paid flag is set only
// after the coins went in, so a refused change leaves the video payable.
bool MatchRewards::PayCoinVideo(PlayerData& pRecord, const GameConfig& pConfig)
{
    if (!mWin || mCoinVideoPaid)
    {
        Debug::LogWarning("[MatchRewards] coin video refused: {}", mWin ? "paid already" : "no won result");
        return false;
    }
    const PlayerData::OneSave save(pRecord);
    // The win paid the normal reward already: together they make the ad reward.
    if (!pRecord.ChangeCoin(pConfig.AdCoinReward - pConfig.NormalCoinReward))
    {
        return false;
    }
    pRecord.MarkResultAd();
    mCoinVideoPaid = true;
    return true;
}

std::optional<MonsterStep> MatchRewards::PaySpeedUp(PlayerData& pRecord)
{
    if (!mWin || mSpeedUpPaid || mWin->mMonster.mSkin == -1 || mWin->mMonster.Completed())
    {
        Debug::LogWarning("[MatchRewards] speed-up refused");
        return std::nullopt;
    }
    const PlayerData::OneSave save(pRecord);
    mLatestStep = Step(pRecord, mWin->mMonster.mSkin);
    pRecord.MarkResultAd();
    mSpeedUpPaid = true;
    return mLatestStep;
}

bool MatchRewards::PayMonsterSkin(PlayerData& pRecord)
{
    // A fresh mLatestStep has skin -1 and so is not completed, which also refuses the call when
    // there was no win.
    if (!mLatestStep.Completed() || mSkinPaid)
    {
        Debug::LogWarning("[MatchRewards] monster skin refused");
        return false;
    }
    const PlayerData::OneSave save(pRecord);
    if (!pRecord.GetNewMonsterSkin(mLatestStep.mSkin))
    {
        return false;
    }
    pRecord.MarkResultAd();
    mSkinPaid = true;
    return true;
}

MonsterStep MatchRewards::Step(PlayerData& pRecord, int pSkin)
{
    MonsterStep step;
    step.mSkin = pSkin;
    // Progress is read on both sides of the step and before the unlock, which starts the record
    // again at 0. A step from 80 to 100 thus returns 80 and 100 and unlocks the skin; read later,
    // mTo would lose the 100.
    step.mFrom = pRecord.MSkinProgress();
    pRecord.AddMSkinProgress();
    step.mTo = pRecord.MSkinProgress();
    if (step.mTo == 100)
    {
        pRecord.UnlockNewMonsterSkin(pSkin);
    }
    return step;
}

} // namespace game
