// The battle controller on the shipped scenes: a match started as the play button starts it, then its
// clock, its in-game interstitials, its troop bar and its one result.

#include "tests/game/MatchTestEngine.h"

#include "battle/match/MatchServices.h"
#include "engine/backends/SqliteStorage.h"
#include "storage/LanguageConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using match_testing::Level;

namespace
{

using GameLogicTest = match_testing::MatchTestEngine;

// Starts matches on the real scenes, drives them frame by frame or by direct calls to GameLogic,
// and reads the outcome from the event log, the event counts, the panels and the player record.
// Tests that need a special level or timing change the shared GameConfig before the match starts,
// and those that need quiet stop the enemy AI right after. Loops that wait for an ending have a
// frame limit, so a match that never ends fails and does not hang. The last test runs on the
// SQLite store and reads the saved record back from disk.
TEST_F(GameLogicTest, RunningOutOfTimeLosesEvenWithMoreTroopsThanTheEnemy)
{
    // Three blue forts against one red fort, and nobody attacks: at the end blue holds three times the
    // troops.
    GameConfig::Instance().mLevelList = std::vector<std::string>{
        Level({{1, "red,101,1"}, {12, "blue,103,60"}, {13, "blue,103,60"}, {14, "blue,103,60"}})};
    StartProgram();
    // The loss reason is compared as exact text further down, so the language is fixed and not
    // left to the machine's setting.
    LanguageConfig::SetLanguageOverride(LanguageConfig::LanguageType::English);
    const int coins = PlayerData::Instance().Coin();
    GameLogic& logic = StartMatch(1);
    ASSERT_TRUE(logic.mGamePanel);
    ASSERT_TRUE(logic.mEnemyAI);
    // With the enemy idle and no order from the player, no fort changes hands and only the clock
    // can end the match.
    logic.mEnemyAI->StopAI();
    EXPECT_EQ(Events("stage_start"), 1);

    // Sixty frames make a second. The extra 60 seconds leave room for a countdown that runs
    // slightly late: a GameTime of 180 gives 60 * 240 = 14400 frames.
    const int limit = 60 * (GameConfig::Instance().GameTime + 60);
    for (int frame = 0; frame < limit && !logic.mIsOver; ++frame)
    {
        StepFrames(1);
    }
    ASSERT_TRUE(logic.mIsOver);
    // Blue is ahead when the clock runs out, so the loss cannot come from a comparison of troops.
    EXPECT_GT(Troops(FortCamp::Blue), Troops(FortCamp::Red));
    EXPECT_EQ(EventLines("time over"), 1);
    EXPECT_TRUE(UI().GetUI<PanelLose>()->IsOpened());
    EXPECT_FALSE(UI().GetUI<PanelWin>()->IsOpened());
    ASSERT_TRUE(UI().GetUI<PanelLose>()->mTxtReason);
    EXPECT_EQ(UI().GetUI<PanelLose>()->mTxtReason->mText, "Time's up") << "the loss says the clock ran out";
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 1) << "a loss keeps the level";
    EXPECT_EQ(PlayerData::Instance().Coin(), coins);
    EXPECT_EQ(Events("stage_failure"), 1);
    EXPECT_EQ(Events("stage_success"), 0);
    EXPECT_EQ(Events("stage_time"), 1);

    // The clock is stopped for good and the forts rest: nothing more is announced.
    const int troops = Troops(FortCamp::Blue);
    StepSeconds(5.0);
    EXPECT_EQ(EventLines("time over"), 1);
    EXPECT_EQ(Troops(FortCamp::Blue), troops);
    // The message is built only when the check fails, and then the list has at least one entry, so
    // reading element 0 cannot run past an empty list.
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
}

TEST_F(GameLogicTest, TheInGameInterstitialComesEveryCoolDownOfPlayWithTheMatchFrozenMeanwhile)
{
    GameConfig::Instance().InterstitialCD = 20;
    // Three cool-downs of 20 seconds need 60 seconds of play; 200 keeps the match clock from
    // ending it first.
    GameConfig::Instance().GameTime = 200;
    StartProgram();
    GameLogic& logic = StartMatch(2);
    ASSERT_TRUE(logic.mGamePanel);
    ASSERT_TRUE(logic.mEnemyAI);
    logic.mEnemyAI->StopAI(); // nobody attacks, so the match outlasts the cool-downs
    const LocalAdNetwork& network = LocalAdNetwork::Instance();

    std::vector<double> pausedAt; // match seconds at which each pause began
    int pausedFrames = 0;
    bool wasPaused = false;
    std::int32_t secondsAtPause = 0;
    int troopsAtPause = 0;
    // Runs until three pauses have begun and the third is over. That takes about 3 * 20 seconds of
    // play and 3 * 5 of ads, 75 in all, and the limit is 90.
    for (int frame = 0; frame < 60 * 90 && (pausedAt.size() < 3 || wasPaused); ++frame)
    {
        StepFrames(1);
        const bool paused = Time::TimeScale() == 0.0f;
        // True only on the first frame of a pause. The countdown and the troops noted here are
        // what the remaining frames of that pause are held against.
        if (paused && !wasPaused)
        {
            pausedAt.push_back(MatchSeconds(logic));
            secondsAtPause = logic.mGamePanel->mTotalSeconds;
            troopsAtPause = Troops(FortCamp::Blue) + Troops(FortCamp::Red) + Troops(FortCamp::Empty);
        }
        if (paused)
        {
            ++pausedFrames;
            EXPECT_EQ(logic.mGamePanel->mTotalSeconds, secondsAtPause) << "the countdown stands still";
            EXPECT_EQ(Troops(FortCamp::Blue) + Troops(FortCamp::Red) + Troops(FortCamp::Empty), troopsAtPause)
                << "the forts neither send nor recover";
            // The count runs on over all pauses, so the allowance covers just the first two paused
            // frames of the test. In later pauses the ad has to be showing on every frame.
            EXPECT_TRUE(network.IsShowing() || pausedFrames < 3) << "the game waits for the ad on screen";
        }
        wasPaused = paused;
    }
    // Three cool-downs of 20 s of play, each followed by an ad of 5 s.
    ASSERT_EQ(pausedAt.size(), 3u);
    // Match seconds leave out the pauses, which is why the marks are an even 20 apart and not 25.
    EXPECT_NEAR(pausedAt[0], 20.0, 0.05);
    EXPECT_NEAR(pausedAt[1], 40.0, 0.05);
    EXPECT_NEAR(pausedAt[2], 60.0, 0.05);
    EXPECT_GE(pausedFrames, 3 * 60 * 5) << "each ad stays on screen for its length";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // One tick a second, each a frame late (the overshoot of a tick is dropped), and none while paused.
    EXPECT_NEAR(logic.mGamePanel->mTotalSeconds, 200.0 - MatchSeconds(logic), 2.0)
        << "the countdown counted play only";
}

TEST_F(GameLogicTest, TheTroopBarKeepsItsLastShareWhenNoCampButTheNeutralOneHasTroops)
{
    StartProgram();
    GameLogic& logic = StartMatch(1);
    ASSERT_TRUE(logic.mGamePanel);
    Image& bar = *logic.mGamePanel->mImgTroops;

    struct Case
    {
        const char* mName;
        std::vector<std::pair<FortCamp, int>> mTroops;
        float mExpected;
    };
    // The rows run in order on the same bar and depend on it: the third and fourth expect the 0.5
    // that the second one left. The share is blue over all troops but the neutral ones, 10 / (10 +
    // 30) = 0.25 in the first row. A total of zero has no share, so the bar stays; blue missing
    // beside 12 red troops is a true 0.
    const Case cases[] = {
        {"a quarter", {{FortCamp::Blue, 10}, {FortCamp::Red, 30}}, 0.25f},
        {"the neutral camp does not count",
         {{FortCamp::Empty, 50}, {FortCamp::Blue, 10}, {FortCamp::Red, 10}},
         0.5f},
        {"nothing but neutral troops keeps the share", {{FortCamp::Empty, 50}, {FortCamp::Blue, 0}}, 0.5f},
        {"every camp at zero keeps it", {{FortCamp::Blue, 0}, {FortCamp::Red, 0}}, 0.5f},
        {"no blue fort left is a share of zero", {{FortCamp::Red, 12}}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        logic.TroopsChanged(CampTotals{c.mTroops});
        EXPECT_FLOAT_EQ(bar.FillAmount(), c.mExpected);
    }
}

TEST_F(GameLogicTest, WhenTheRedCampTakesTheLastBlueFortTheLossSaysTheFortsFell)
{
    StartProgram();
    LanguageConfig::SetLanguageOverride(LanguageConfig::LanguageType::English);
    GameLogic& logic = StartMatch(1);
    StepSeconds(2.0);
    // The winner is announced directly, with no capture played out, so the test looks only at how
    // a red win turns into the reason on the panel.
    logic.OnWinnerOut(FortCamp::Red);
    StepFrames(1);
    PanelLose* lose = UI().GetUI<PanelLose>();
    ASSERT_TRUE(lose->IsOpened());
    ASSERT_TRUE(lose->mTxtReason);
    EXPECT_EQ(lose->mTxtReason->mText, "All your forts fell");
}

TEST_F(GameLogicTest, OnlyTheFirstResultCounts)
{
    StartProgram();
    GameLogic& logic = StartMatch(3);
    const int level = PlayerData::Instance().CurrentLevel();
    StepSeconds(2.0);

    logic.OnWinnerOut(FortCamp::Blue);
    // Soldiers still on the roads may capture after the end and announce another winner; the clock too.
    logic.OnWinnerOut(FortCamp::Red);
    logic.OnTimeOver();
    // This late call claims a win. If it got through, the level would rise by two, and the check
    // on level + 1 below would catch it.
    logic.GameOver(true, LoseReason::TimeUp);
    StepFrames(1);

    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), level + 1) << "the level rises once";
    EXPECT_TRUE(UI().GetUI<PanelWin>()->IsOpened());
    EXPECT_FALSE(UI().GetUI<PanelLose>()->IsOpened());
    EXPECT_EQ(Events("stage_success"), 1);
    EXPECT_EQ(Events("stage_failure"), 0);
    EXPECT_EQ(Events("stage_time"), 1);
    EXPECT_EQ(EventLines("winner"), 1);
    // Zero, so a late OnTimeOver is turned away before it writes its line, not just before it
    // changes the result.
    EXPECT_EQ(EventLines("time over"), 0);
    EXPECT_FALSE(logic.mInterstitialTimer) << "the cool-down is gone with the match";
}

TEST_F(GameLogicTest, AWinPaysIntoTheRecordAndRewardsTheMatchWasHandedAndNoOthers)
{
    StartProgram();
    GameLogic& logic = StartMatch(3);
    StepSeconds(2.0);
    PlayerData& global = PlayerData::Instance();
    const int globalLevel = global.CurrentLevel();
    const int globalCoins = global.Coin();

    // A copy of the record, moved to level 7, gives the match someone else to pay. The program's
    // own level and coins are noted above to show that they stay put.
    PlayerData own = global;
    own.SetLevel(7);
    const int ownCoins = own.Coin();
    GameConfig config = GameConfig::Instance();
    // Changed in a copy of the config only. A win priced by the shared config would pay that
    // config's reward and miss the expected sum.
    config.NormalCoinReward = 1234;
    const auto rewards = std::make_shared<MatchRewards>();
    // Replaced before the winner is announced, since the payout goes wherever the outcome points
    // at that moment. It holds the addresses of the local record and config, so both must still be
    // alive then.
    logic.mOutcome = MatchOutcome{rewards, &own, &config};

    logic.OnWinnerOut(FortCamp::Blue);

    EXPECT_EQ(own.CurrentLevel(), 8);
    EXPECT_EQ(own.Coin(), ownCoins + 1234) << "priced by the config handed in";
    ASSERT_NE(rewards->Win(), nullptr);
    EXPECT_EQ(rewards->Win()->mCoins, 1234);
    EXPECT_EQ(global.CurrentLevel(), globalLevel) << "the program's record is not paid";
    EXPECT_EQ(global.Coin(), globalCoins);
    EXPECT_EQ(GameManager::Instance().Rewards().Win(), nullptr) << "nor the scene flow's rewards";
}

TEST_F(GameLogicTest, ALevelWithoutRedFortsEndsAtTheFirstCapture)
{
    // Blue against one neutral fort only: nothing is decided at the start, the capture wins.
    GameConfig::Instance().mLevelList =
        std::vector<std::string>{Level({{7, "neutral,102,2"}, {13, "blue,103,20"}})};
    StartProgram();
    GameLogic& logic = StartMatch(1);
    // Red has no fort from the start, so a check for a beaten camp that ran without a capture
    // would end the match within these seconds.
    StepSeconds(3.0);
    EXPECT_FALSE(logic.mIsOver) << "no winner is announced without a capture";

    // The player's order, through the one door that the finger uses.
    const std::vector<Handle<FortBase>>& forts = MapManager::Instance()->FortList();
    ASSERT_EQ(forts.size(), 2u);
    // The order of the fort list is not relied on: if the first fort is blue, the other is the
    // neutral one, and the reverse. The check on the neutral camp confirms the choice.
    FortBase& blue = *forts[forts[0]->Camp() == FortCamp::Blue ? 0 : 1];
    FortBase& neutral = *forts[forts[0]->Camp() == FortCamp::Blue ? 1 : 0];
    ASSERT_EQ(neutral.Camp(), FortCamp::Empty);
    const Vector3 from = blue.GetTransform().Position();
    const Vector3 to = neutral.GetTransform().Position();
    const DigOrder order{DigIssuer::Player, FortCamp::Blue, blue, neutral,
                         Utility::GenerateSmoothPoints(from, to, 0.6f)};
    const DigResult result = order.Execute(*MatchServices::Live(), nullptr);
    EXPECT_EQ(result.mOutcome, DigOutcome::NewRoad);
    for (int frame = 0; frame < 60 * 60 && !logic.mIsOver; ++frame)
    {
        StepFrames(1);
    }
    ASSERT_TRUE(logic.mIsOver);
    EXPECT_EQ(neutral.Camp(), FortCamp::Blue);
    EXPECT_EQ(EventLines("winner Blue"), 1);
    EXPECT_TRUE(UI().GetUI<PanelWin>()->IsOpened());
}

TEST_F(GameLogicTest, ADragFromTheBlueFortToTheRedOneDigsSendsAndWinsTheMatch)
{
    // A strong blue fort below a weak red one.
    const std::vector<std::string> levels{Level({{1, "red,101,1"}, {13, "blue,103,40"}})};
    GameConfig::Instance().mLevelList = levels;
    // This first match only supplies the screen positions of the two forts. The scripted drag
    // needs them before the match it plays in can start.
    StartMatch(1);
    ASSERT_NE(Camera::Main(), nullptr);
    Vector2 screen[2];
    for (const Handle<FortBase>& fort : MapManager::Instance()->FortList())
    {
        const Vector3 at = Camera::Main()->WorldToScreenPoint(fort->GetTransform().Position());
        screen[fort->Camp() == FortCamp::Blue ? 0 : 1] = Vector2(at.x, at.y);
    }

    // The same match again, on an engine whose pointer presses on the blue fort, drags and lets go on
    // the red one, as a finger would.
    UseInput(ScriptedInput().Drag(10, 60, screen[0], screen[1]));
    // The components and the level list are set up once more for the engine with the scripted
    // pointer, so that the second match has the same forts in the same places.
    Register();
    GameConfig::Instance().mLevelList = levels;
    GameLogic& logic = StartMatch(1);
    for (int frame = 0; frame < 60 * 60 && !logic.mIsOver; ++frame)
    {
        StepFrames(1);
    }
    // These lines follow one drag through its stages: the order is accepted, the road is finished,
    // the fort is captured and the winner is announced. Each must appear exactly once. The log
    // names forts by index, here 0 for red and 1 for blue.
    EXPECT_EQ(EventLines("dig player fort 1 Blue -> fort 0 Red: NewRoad"), 1);
    EXPECT_EQ(EventLines("road finished fort 1 -> fort 0"), 1);
    EXPECT_EQ(EventLines("capture fort 0 Red -> Blue"), 1);
    ASSERT_TRUE(logic.mIsOver);
    EXPECT_EQ(EventLines("winner Blue"), 1);
    EXPECT_TRUE(UI().GetUI<PanelWin>()->IsOpened());
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 2);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
}

/// The program on its real database in a fresh data folder.
class FirstRunTest : public GameLogicTest
{
protected:
    FirstRunTest()
    {
        // Set in the constructor, which runs before SetUp and the test body, so the choice of
        // store and data folder is already made when the test starts the program.
        SetOptions(testing_support::TestEngineOptions{.mDataFolder = testing_support::DataFolder::Temporary,
                                                      .mStores = testing_support::Stores::Sqlite,
                                                      .mAssetFolder = testing_support::kShippedAssets});
    }
};

TEST_F(FirstRunTest, AFirstRunLeavesTheSavedRecordOfANewPlayer)
{
    StartProgram();
    // The program is stopped before the file is opened, so what is read below is what a finished
    // run left behind.
    StopEngine();

    // Read back as the next start would find it, straight from the file.
    const std::unique_ptr<SqliteStorage> storage = SqliteStorage::Open(TemporaryFolder());
    ASSERT_NE(storage, nullptr);
    const std::unique_ptr<ISaveDataStore> records = storage->TakeSaveData();
    const std::optional<std::string> text = records->Load(PlayerData::TypeName());
    ASSERT_TRUE(text) << "the player record is saved";
    const nlohmann::json record = nlohmann::json::parse(*text);
    EXPECT_EQ(record.at("mCurLevel"), 1);
    EXPECT_EQ(record.at("mCoin"), 100);
    // A config built fresh holds the default skin lists, so the expected values do not come from
    // the instance that the program used.
    const GameConfig defaults;
    for (const auto& [owned, all] : {std::pair{"OwnedSoldierSkins", defaults.AllSoldierSkin},
                                     std::pair{"OwnedFortSkins", defaults.AllFortSkin},
                                     std::pair{"OwnedMonsterSkins", defaults.AllMonsterSkin}})
    {
        SCOPED_TRACE(owned);
        // The whole array is compared: a new player owns exactly one skin of each kind, and an
        // extra or repeated one would fail.
        EXPECT_EQ(record.at(owned), nlohmann::json::array({all.front()})) << "the first skin of each list";
    }
    EXPECT_EQ(record.at("CurSoldierSkin"), defaults.AllSoldierSkin.front());
    EXPECT_EQ(record.at("CurFortSkin"), defaults.AllFortSkin.front());
    EXPECT_EQ(record.at("CurMonsterSkin"), defaults.AllMonsterSkin.front());
}

} // namespace
