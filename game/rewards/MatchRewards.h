#pragma once
/// MatchRewards: the one owner of what a match's result pays into the player record. A won result is
/// applied once, in the order of the win flow (the next level, the win's coins, the store-review note, one
/// step of monster-skin progress and, at 100 %, the unlock of that skin), and saved once. The extras of the
/// result panels (the coin video, the speed-up video, the video that gives the unlocked monster skin) are
/// paid through it as well, each at most once per win and in the same save as the result-ad note that
/// goes with it, so a stored record never holds a payment without what it pays for, nor the reverse.
/// The battle controller keeps one per match; the panels ask it to pay and show what it paid. Without a
/// won result it pays nothing: a panel opened for a picture leaves the record as it is.

#include <optional>

namespace game
{

class GameConfig;
class PlayerData;

/// One step of monster-skin progress, as the new-monster panel shows it.
struct MonsterStep
{
    /// The skin in progress; -1 when every monster skin is unlocked (there is no step).
    int mSkin = -1;
    /// Progress before the step, 0..100.
    int mFrom = 0;
    /// Progress after the step, 0..100; 100 = the step unlocked the skin (the record then starts again at 0).
    int mTo = 0;

    /// Whether this step unlocked its skin.
    bool Completed() const { return mSkin != -1 && mTo == 100; }
};

/// What a won result paid.
struct WinReward
{
    /// Coins the win added.
    int mCoins = 0;
    /// Whether this was the first win, so the store-review prompt is due.
    bool mReviewDue = false;
    /// The win's monster-skin step.
    MonsterStep mMonster;
};

class MatchRewards
{
public:
    /// Applies the match's result to pRecord in one save: on a win, the next level (which clears the
    /// result-ad note), NormalCoinReward coins, the store-review note on the first win, then the monster
    /// skin in progress gets one step (unlocked at 100 %). A loss changes nothing. Only the first call
    /// counts; false for the later ones.
    bool ApplyResult(PlayerData& pRecord, const GameConfig& pConfig, bool pIsWin);
    /// The applied win, or null (no result yet, or a loss).
    const WinReward* Win() const { return mWin ? &*mWin : nullptr; }
    /// The latest monster-skin step: the win's, or the speed-up's once that paid.
    const MonsterStep& LatestStep() const { return mLatestStep; }
    /// Whether the store-review prompt is due: true once after a first win, false after.
    bool TakeReviewPrompt();

    /// The coin video paid out: the rest of AdCoinReward over NormalCoinReward and the result-ad note, in
    /// one save. Once per win; false (nothing paid) without a win or when already paid.
    bool PayCoinVideo(PlayerData& pRecord, const GameConfig& pConfig);
    /// The speed-up video paid out: one more step of the win's monster skin (unlocked at 100 %) and the
    /// result-ad note, in one save. Once per win and only while the win's step left the skin incomplete;
    /// the new step, or none when refused.
    std::optional<MonsterStep> PaySpeedUp(PlayerData& pRecord);
    /// The obtain video paid out: the skin the latest step unlocked is owned and equipped, with the
    /// result-ad note, in one save. Once; false when refused.
    bool PayMonsterSkin(PlayerData& pRecord);

private:
    /// One step of pSkin's progress on pRecord, unlocking it at 100 %. Saves (under the caller's OneSave).
    static MonsterStep Step(PlayerData& pRecord, int pSkin);

    bool mApplied = false;
    std::optional<WinReward> mWin;
    MonsterStep mLatestStep;
    bool mReviewTaken = false;
    bool mCoinVideoPaid = false;
    bool mSpeedUpPaid = false;
    bool mSkinPaid = false;
};

} // namespace game
