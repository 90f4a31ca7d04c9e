// MatchRewards on its own: a result counts once, and each video pays at most once, only after a win and
// only while what it pays for is still open; a refused payment stores nothing.

#include "game/rewards/MatchRewards.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/RecordStore.h"
#include "tests/game/PanelTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"

#include <optional>
#include <string>
#include <vector>

using namespace game;

namespace
{

// Runs scripted calls against one MatchRewards object and checks each answer, then the totals that
// reached the store. Every case rebuilds the engine, sets the rewards in GameConfig and seeds the
// player record before its first call. The calls of a case share the object and the record, so
// their order is part of the test: a repeated or early call must be refused because of what came
// before it.
enum class Op
{
    Win,
    Loss,
    CoinVideo,
    SpeedUp,
    MonsterSkin,
};

const char* OpName(Op pOp)
{
    switch (pOp)
    {
    case Op::Win:
        return "win";
    case Op::Loss:
        return "loss";
    case Op::CoinVideo:
        return "coin video";
    case Op::SpeedUp:
        return "speed-up";
    case Op::MonsterSkin:
        return "monster skin";
    }
    // Reached only by a value outside the enum, as every enumerator returns above.
    return "?";
}

struct Call
{
    // One step of a script; mDone is the answer expected at that point, so the same operation can
    // appear first as paid and then as refused.
    Op mOp;
    bool mDone;
};

using MatchRewardsTest = panel_testing::PanelTestEngine;

TEST_F(MatchRewardsTest, AResultCountsOnceAndEachVideoPaysOnceOnlyAfterAWin)
{
    struct Case
    {
        const char* mName;
        // Percent towards skin 2. From 70 the win's 30 reaches 100, which unlocks the skin and
        // sets progress back to 0; from 40 the win gives 70 and the speed-up completes it.
        int mStartProgress;
        std::vector<Call> mCalls;
        // The totals after the whole script. The plain win ends at 100 + 50 + 100 = 250 coins and
        // 30 + 30 = 60 % progress.
        int mCoins;
        int mProgress;
        bool mSkinOwned;
    };
    // 100 coins; a win pays 50 and the coin video 100 more; 30 % a step towards skin 2.
    const Case cases[] = {
        {"no result",
         0,
         {{Op::CoinVideo, false}, {Op::SpeedUp, false}, {Op::MonsterSkin, false}},
         100,
         0,
         false},
        {"a loss",
         0,
         {{Op::Loss, true}, {Op::Win, false}, {Op::CoinVideo, false}, {Op::SpeedUp, false}},
         100,
         0,
         false},
        {"a win",
         0,
         {{Op::Win, true},
          {Op::Win, false},
          {Op::Loss, false},
          {Op::CoinVideo, true},
          {Op::CoinVideo, false},
          {Op::SpeedUp, true},
          {Op::SpeedUp, false},
          {Op::MonsterSkin, false}},
         250,
         60,
         false},
        {"a win that unlocks the skin",
         70,
         {{Op::Win, true}, {Op::SpeedUp, false}, {Op::MonsterSkin, true}, {Op::MonsterSkin, false}},
         150,
         0,
         true},
        {"a speed-up that unlocks the skin",
         40,
         {{Op::Win, true}, {Op::MonsterSkin, false}, {Op::SpeedUp, true}, {Op::MonsterSkin, true}},
         150,
         0,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        LoadBattle();
        GameConfig& config = GameConfig::Instance();
        config.AllMonsterSkin = {1, 2, 3};
        config.MonsterSkinProgressDelta = 30;
        config.NormalCoinReward = 50;
        // This is the full reward with the video, not an extra: the win has already paid 50, so
        // the video adds 150 - 50 = 100.
        config.AdCoinReward = 150;
        // Progress above 0 needs a skin it counts towards, so the seed names skin 2 then and -1
        // otherwise.
        testing_support::SeedPlayerRecord({{"mCoin", 100},
                                           {"mMonsterSkinProgress", c.mStartProgress},
                                           {"mCurUnlockedMSkin", c.mStartProgress > 0 ? 2 : -1},
                                           {"OwnedMonsterSkins", {1}},
                                           {"UnlockedMonsterSkins", {1}},
                                           {"CurMonsterSkin", 1}});
        MatchRewards rewards;
        for (const Call& call : c.mCalls)
        {
            SCOPED_TRACE(OpName(call.mOp));
            PlayerData& record = PlayerData::Instance();
            // Taken anew before each call, so a refusal is compared with the record as the
            // previous call left it.
            const std::optional<std::string> before = RecordStore::LoadText(PlayerData::TypeName());
            bool done = false;
            switch (call.mOp)
            {
            case Op::Win:
            case Op::Loss:
                done = rewards.ApplyResult(record, config, call.mOp == Op::Win);
                break;
            case Op::CoinVideo:
                done = rewards.PayCoinVideo(record, config);
                break;
            case Op::SpeedUp:
                // An empty optional means the speed-up was refused.
                done = rewards.PaySpeedUp(record).has_value();
                break;
            case Op::MonsterSkin:
                done = rewards.PayMonsterSkin(record);
                break;
            }
            EXPECT_EQ(done, call.mDone);
            // A loss is accepted as the result, which blocks a later win, but it pays nothing and
            // so must not save either.
            if (!done || call.mOp == Op::Loss)
            {
                EXPECT_EQ(RecordStore::LoadText(PlayerData::TypeName()), before) << "nothing stored";
            }
        }
        // Reading back from the store makes the totals fail if a payment changed only the record
        // in memory.
        const PlayerData& stored = testing_support::ReloadPlayerRecord();
        EXPECT_EQ(stored.Coin(), c.mCoins);
        EXPECT_EQ(stored.MSkinProgress(), c.mProgress);
        const std::vector<int> owned = c.mSkinOwned ? std::vector<int>{1, 2} : std::vector<int>{1};
        EXPECT_EQ(stored.OwnedMonsterSkins(), owned);
    }
}

} // namespace
