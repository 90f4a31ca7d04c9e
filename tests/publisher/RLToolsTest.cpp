/*
 * Checks the bridge that looks up string values in remote_config.json in the data folder, runs a
 * handler on activation and can be placed on a scene object. A lookup answers nullopt when the
 * folder, the file, the key or a string value is absent, while an empty string is an answer of its
 * own.
 */
#include "publisher/RLTools.h"
#include "tests/publisher/UtilsTestEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <filesystem>

using namespace game;
using publisher_testing::PublisherEngineTest;

namespace
{

class RLToolsTest : public PublisherEngineTest
{
};

TEST_F(RLToolsTest, RemoteValuesComeFromTheFileAsItIsNow)
{
    EXPECT_EQ(RLTools::configValueForKeyAndroid("IV2_PerM"), std::nullopt); // no data folder
    StartOnDataFolder();
    EXPECT_EQ(RLTools::configValueForKeyAndroid("IV2_PerM"), std::nullopt); // no file

    // Only JSON strings count: the number 3 answers nullopt just like an unknown key, but "" comes
    // back as a present value.
    WriteDataFile("remote_config.json", R"({"IV2_PerM": "2", "Empty": "", "Number": 3})");
    EXPECT_EQ(RLTools::configValueForKeyAndroid("IV2_PerM"), std::optional<std::string>("2"));
    EXPECT_EQ(RLTools::ConfigValueForKey("IV2_PerM"), std::optional<std::string>("2"));
    EXPECT_EQ(RLTools::configValueForKeyAndroid("Empty"), std::optional<std::string>(""));
    EXPECT_EQ(RLTools::configValueForKeyAndroid("Number"), std::nullopt);
    EXPECT_EQ(RLTools::configValueForKeyAndroid("Unknown"), std::nullopt);

    // Rewritten without a restart; an answer remembered from the first file would still be 2 here.
    WriteDataFile("remote_config.json", R"({"IV2_PerM": "5", "NewUserAdsCount": "12"})");
    EXPECT_EQ(RLTools::configValueForKeyAndroid("IV2_PerM"), std::optional<std::string>("5"));
    EXPECT_EQ(RLTools::configValueForKeyAndroid("NewUserAdsCount"), std::optional<std::string>("12"));
    EXPECT_TRUE(Logs().Texts(engine::LogLevel::Warning).empty());
}

TEST_F(RLToolsTest, AMalformedFileAnswersNoneWithOneWarning)
{
    // An unclosed object, an array at the top level and an empty file. Two lookups on each give
    // one warning in total, so the warning belongs to the file and not to the lookup.
    for (const std::string text : {R"({"IV2_PerM": "2")", R"(["IV2_PerM"])", ""})
    {
        StartOnDataFolder();
        Logs().Clear();
        WriteDataFile("remote_config.json", text);
        EXPECT_EQ(RLTools::configValueForKeyAndroid("IV2_PerM"), std::nullopt) << text;
        EXPECT_EQ(RLTools::configValueForKeyAndroid("IV1_PerM"), std::nullopt) << text;
        EXPECT_EQ(Logs().Texts(engine::LogLevel::Warning).size(), 1u) << text;
        std::filesystem::remove(std::filesystem::path(DataDir()) / "remote_config.json");
    }
}

TEST_F(RLToolsTest, TheActivationCallbackRunsTheHandlerWhenSet)
{
    RLTools::remoteConfigActivatedHandle(); // nothing set: nothing happens
    int calls = 0;
    RLTools::Instance().onRemoteConfigHandler = [&calls] { ++calls; };
    RLTools::remoteConfigActivatedHandle();
    EXPECT_EQ(calls, 1);
}

TEST_F(RLToolsTest, APlacedBridgeFillsTheSlotAndSurvivesSceneLoads)
{
    engine::GameObject* object = engine::GameObject::Create("Bridge");
    // Adding the component makes it the instance at once, so Instance() returns it and creates no
    // second one. Its object also moves to the persistent scene, which is what carries it over
    // scene loads.
    RLTools* tools = object->AddComponent<RLTools>();
    EXPECT_TRUE(RavloSingleton<RLTools>::HasInstance());
    EXPECT_EQ(&RLTools::Instance(), tools);
    EXPECT_EQ(&object->GetScene(), &GetEngine().PersistentScene());
    EXPECT_EQ(engine::FindObjectsOfType<RLTools>().size(), 1u);
}

} // namespace
