/*
 * Checks that a level list from the remote configuration replaces the shipped file as a whole
 * instead of being merged with it.
 */
#include "tests/publisher/FacadeTestEngine.h"

#include "publisher/RavloSDKManager.h"
#include "publisher/StaticOnlineParams.h"
#include "storage/GameConfig.h"

#include <optional>
#include <string>

using namespace game;

namespace
{

using RemoteLevelDataTest = facade_testing::FacadeTestEngine;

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

} // namespace
