// What a match's result pays, followed through every save of the player record from the end of the match
// on. Each stored version is where a quit or a kill could leave the player, so each must be a whole step
// of the flow: the win with all it pays, or a video with what it pays for. A restart then loads the last
// one and pays nothing again.

#include "engine/storage/SaveDataStore.h"
#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "tests/game/MatchTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

/// A record store in memory that keeps every version of the player record it is given.
class RecordingSaveData final : public ISaveDataStore
{
public:
    explicit RecordingSaveData(std::vector<nlohmann::json>& pVersions) : mVersions(pVersions) {}

    bool FileExists() const override { return mStore.FileExists(); }
    bool KeyExists(std::string_view pKey) const override { return mStore.KeyExists(pKey); }
    std::optional<std::string> Load(std::string_view pKey) const override { return mStore.Load(pKey); }
    bool Save(std::string_view pKey, const std::string& pJson) override
    {
        if (pKey == PlayerData::TypeName())
        {
            mVersions.push_back(nlohmann::json::parse(pJson));
        }
        return mStore.Save(pKey, pJson);
    }
    bool Delete(std::string_view pKey) override { return mStore.Delete(pKey); }

private:
    MemorySaveDataStore mStore;
    std::vector<nlohmann::json>& mVersions;
};

/// The part of a stored player record that a match's result and its videos change.
struct Paid
{
    int mLevel = 0;
    int mCoins = 0;
    int mProgress = 0;
    bool mResultAd = false;
    std::vector<int> mUnlocked;
    std::vector<int> mOwned;

    static Paid Of(const nlohmann::json& pRecord)
    {
        return {pRecord.at("mCurLevel").get<int>(),
                pRecord.at("mCoin").get<int>(),
                pRecord.at("mMonsterSkinProgress").get<int>(),
                pRecord.at("mHasClickedResultAd").get<bool>(),
                pRecord.at("UnlockedMonsterSkins").get<std::vector<int>>(),
                pRecord.at("OwnedMonsterSkins").get<std::vector<int>>()};
    }
    bool operator==(const Paid&) const = default;
};

std::ostream& operator<<(std::ostream& pOut, const Paid& pPaid)
{
    pOut << "level " << pPaid.mLevel << ", coins " << pPaid.mCoins << ", progress " << pPaid.mProgress
         << ", result ad " << pPaid.mResultAd << ", unlocked";
    for (const int id : pPaid.mUnlocked)
    {
        pOut << ' ' << id;
    }
    pOut << ", owned";
    for (const int id : pPaid.mOwned)
    {
        pOut << ' ' << id;
    }
    return pOut;
}

/// What the player does after the match ends.
enum class Act
{
    CoinVideo, ///< watches the win panel's coin video
    Skip,      ///< skips the win panel (on to the new-monster panel)
    SpeedUp,   ///< watches the speed-up video
    Obtain,    ///< watches the video that gives the unlocked monster skin
};

class MatchRewardsFlowTest : public match_testing::MatchTestEngine
{
protected:
    MatchRewardsFlowTest()
        : MatchTestEngine(testing_support::TestEngineOptions{
              .mSaveData = [this] { return std::make_unique<RecordingSaveData>(mVersions); }})
    {
    }

    /// Watched rewarded videos of two seconds that close by themselves.
    void StartVideos()
    {
        LocalAdNetwork& network = LocalAdNetwork::Instance();
        LocalAdNetworkConfig config = network.Config();
        config.mLoadDelaySeconds = 0.5f;
        config.mAdLengthSeconds = 2.0f;
        config.mAutoCloseSeconds = 0.0f;
        network.SetConfig(config);
        network.ForceFill(true);
        network.ForceDisplayFailure(false);
        StepSeconds(1.0);
    }

    void Do(Act pAct)
    {
        UIManager* ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        Button* button = nullptr;
        switch (pAct)
        {
        case Act::CoinVideo:
            button = ui->GetUI<PanelWin>()->mBtnAd.Get();
            break;
        case Act::Skip:
            button = ui->GetUI<PanelWin>()->mBtnSkip.Get();
            break;
        case Act::SpeedUp:
            button = ui->GetUI<PanelNewMonster>()->mBtnSpeedUp.Get();
            break;
        case Act::Obtain:
            button = ui->GetUI<PanelNewMonster>()->mBtnObtain.Get();
            break;
        }
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
        button->Click();
        // The video, then the bar's fill and the skip button's delay.
        StepSeconds(2.0 + PanelNewMonster::kFillSeconds + PanelNewMonster::kSkipDelay + 0.5);
    }

    std::vector<nlohmann::json> mVersions;
};

TEST_F(MatchRewardsFlowTest, EveryStoredVersionIsAWholeStepAndARestartPaysNothingAgain)
{
    struct Case
    {
        const char* mName;
        bool mWin;
        int mStartProgress;
        std::vector<Act> mActs;
        /// The records a kill may leave, in order; the last one is where the flow ends.
        std::vector<Paid> mSteps;
    };
    // Level 1 with 100 coins, monster skin 1 owned; skin 2 is the next one, 30 % a step; a win pays 50, the
    // coin video 100 more.
    const std::vector<Case> cases = {
        {"a loss", false, 0, {}, {{1, 100, 0, false, {1}, {1}}}},
        {"a win", true, 0, {Act::Skip}, {{2, 150, 30, false, {1}, {1}}}},
        {"a win and its coin video",
         true,
         0,
         {Act::CoinVideo, Act::Skip},
         {{2, 150, 30, false, {1}, {1}}, {2, 250, 30, true, {1}, {1}}}},
        {"a win and a speed-up",
         true,
         0,
         {Act::Skip, Act::SpeedUp},
         {{2, 150, 30, false, {1}, {1}}, {2, 150, 60, true, {1}, {1}}}},
        {"a win at 60 % and a speed-up that unlocks the skin",
         true,
         60,
         {Act::Skip, Act::SpeedUp},
         {{2, 150, 90, false, {1}, {1}}, {2, 150, 0, true, {1, 2}, {1}}}},
        {"a win that unlocks the skin, then its video",
         true,
         70,
         {Act::Skip, Act::Obtain},
         {{2, 150, 0, false, {1, 2}, {1}}, {2, 150, 0, true, {1, 2}, {1, 2}}}},
        {"a win, its coin video, a speed-up that unlocks, then the skin's video",
         true,
         60,
         {Act::CoinVideo, Act::Skip, Act::SpeedUp, Act::Obtain},
         {{2, 150, 90, false, {1}, {1}},
          {2, 250, 90, true, {1}, {1}},
          {2, 250, 0, true, {1, 2}, {1}},
          {2, 250, 0, true, {1, 2}, {1, 2}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        Register();
        StartProgram();
        GameConfig& config = GameConfig::Instance();
        config.AllMonsterSkin = {1, 2, 3};
        config.MonsterSkinProgressDelta = 30;
        config.NormalCoinReward = 50;
        config.AdCoinReward = 150;
        config.SoldierAndFortSkinChance = 0.0f;
        StartVideos();
        GameLogic& logic = StartMatch(1);
        PlayerData& record =
            testing_support::SeedPlayerRecord({{"mCoin", 100},
                                               {"mMonsterSkinProgress", c.mStartProgress},
                                               {"mCurUnlockedMSkin", c.mStartProgress > 0 ? 2 : -1},
                                               {"OwnedMonsterSkins", {1}},
                                               {"UnlockedMonsterSkins", {1}},
                                               {"CurMonsterSkin", 1}});
        // The seeded record replaced the one the match was handed at its start.
        ASSERT_TRUE(logic.mOutcome);
        logic.mOutcome->mRecord = &record;
        const Paid before = Paid::Of(PlayerData::Instance().ToJson());
        ASSERT_EQ(before, (Paid{1, 100, c.mStartProgress, false, {1}, {1}}));
        mVersions.clear();

        logic.OnWinnerOut(c.mWin ? FortCamp::Blue : FortCamp::Red);
        StepSeconds(PanelWin::kSkipDelay + 0.1);
        for (const Act act : c.mActs)
        {
            Do(act);
        }

        // Each version is a whole step, and the steps come in order (the first may repeat the record as
        // it stood, when nothing was paid yet).
        std::size_t step = 0;
        for (std::size_t i = 0; i < mVersions.size(); ++i)
        {
            const Paid paid = Paid::Of(mVersions[i]);
            if (paid == before && step == 0)
            {
                continue;
            }
            while (step < c.mSteps.size() && !(paid == c.mSteps[step]))
            {
                ++step;
            }
            if (step == c.mSteps.size())
            {
                ADD_FAILURE() << "save " << i << " holds " << paid << ": no whole step";
                break;
            }
        }
        const Paid last = Paid::Of(PlayerData::Instance().ToJson());
        EXPECT_EQ(last, c.mSteps.back()) << "everything paid, once";

        // A restart loads the last version; the next match changes none of it.
        EXPECT_EQ(Paid::Of(testing_support::ReloadPlayerRecord().ToJson()), c.mSteps.back());
        GameManager::Instance().LoadGame();
        StepFrames(2);
        EXPECT_EQ(Paid::Of(PlayerData::Instance().ToJson()), c.mSteps.back()) << "nothing paid twice";
    }
}

} // namespace
