#include "tests/publisher/FacadeTestEngine.h"

#include "publisher/RavloSDKManager.h"
#include "publisher/StaticOnlineParams.h"
#include "storage/GameConfig.h"

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

class RemoteLevelDataTest : public facade_testing::FacadeTestEngine
{
protected:
    /// Starts a new run on the preferences of the last one, as the program does on its next start.
    void NextStart()
    {
        testing_support::TestEngineOptions options = Options();
        options.mStores = testing_support::Stores::KeptMemory;
        Restart(options);
        Logs().Clear();
        RavloSDKManager::Instance().initAnalytics(); // loads the cached values and installs the record hooks
    }
    /// The lines of pLevel that contain pFragment since the last Clear().
    int Lines(LogLevel pLevel, const std::string& pFragment)
    {
        int count = 0;
        for (const std::string& line : Logs().Texts(pLevel))
        {
            count += line.find(pFragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(RemoteLevelDataTest, ALevelDocumentInTheRemoteConfigurationReplacesTheShippedLevels)
{
    Files().Add("Resources/LevelData.json", R"({"LevelData": ["shipped1", "shipped2"]})");
    WriteRemote({{"LevelData", R"({"LevelData": ["remote1"]})"}});
    StaticOnlineParams::Instance().InitData();
    StaticOnlineParams::Instance().InitAllGameParams();
    RavloSDKManager::Instance().initAnalytics(); // installs the record hooks, as the program's start-up does
    EXPECT_EQ(GameConfig::Instance().GetLevelData(1), std::optional<std::string>("remote1"));
    // One remote level leaves level 2 empty; falling back to "shipped2" would mix two lists. Level
    // numbers count from 1.
    EXPECT_EQ(GameConfig::Instance().GetLevelData(2), std::nullopt);
}

TEST_F(RemoteLevelDataTest, AnUnreadableRemoteDocumentIsRefusedOnceAndTheLastGoodOneStays)
{
    Files().Add("Resources/LevelData.json", R"({"LevelData": ["shipped1"]})");
    const std::string good = R"({"LevelData": ["good1", "good2"]})";
    WriteRemote({{"LevelData", good}});
    NextStart();
    ASSERT_EQ(GameConfig::Instance().GetLevelData(2), std::optional<std::string>("good2"));

    const std::vector<std::string> unreadable = {
        R"({"LevelData": ["cut)", "not json", R"(["a", "b"])", R"({"Levels": ["a"]})",
        R"({"LevelData": 3})",    "   ",
    };
    for (const std::string& bad : unreadable)
    {
        SCOPED_TRACE(bad);
        WriteRemote({{"LevelData", bad}});
        NextStart();
        EXPECT_EQ(GameConfig::Instance().GetLevelData(1), std::optional<std::string>("good1"));
        EXPECT_EQ(GameConfig::Instance().GetLevelData(2), std::optional<std::string>("good2"));
        EXPECT_EQ(PrefString("LevelData"), good);
        EXPECT_EQ(Lines(LogLevel::Warning, "remote value of LevelData refused, not a level document"), 1);
        EXPECT_EQ(Lines(LogLevel::Error, "level document"), 0);
        EXPECT_FALSE(Logs().Contains("_eventSort : LevelData_" + bad));
    }

    // Once the remote side has nothing, the cached good document is what every later start plays.
    RemoveRemote();
    for (int start = 0; start < 2; ++start)
    {
        NextStart();
        EXPECT_EQ(GameConfig::Instance().GetLevelData(1), std::optional<std::string>("good1"));
        EXPECT_EQ(Lines(LogLevel::Error, "level document"), 0);
        EXPECT_EQ(Lines(LogLevel::Warning, "LevelData"), 0);
    }
}

TEST_F(RemoteLevelDataTest, EachStartWithARemoteDocumentWarnsOnceThatItsEventIsCut)
{
    Files().Add("Resources/LevelData.json", R"({"LevelData": ["shipped1"]})");
    // Every read of the parameter reports "LevelData_" and the document, which is over an event name's bound.
    WriteRemote({{"LevelData", R"({"LevelData": ["a,103,12;b,101,10;c,104,0;d,104,0;e,104,0;f,104,0"]})"}});
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start);
        NextStart();
        ASSERT_TRUE(GameConfig::Instance().GetLevelData(1).has_value());
        EXPECT_GE(Logs().Count("_eventSort : LevelData_"), 3) << "each read still reports the value";
        EXPECT_EQ(Lines(LogLevel::Warning, "[Analytics] event \"LevelData_"), 1);
    }
}

} // namespace
