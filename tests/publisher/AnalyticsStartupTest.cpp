/*
 * Starts the analytics services, logs events through them and checks what is recorded, printed and
 * opened. Most checks go through RavloAnalyticsManager and then read the results back from the
 * log, the scene, the preferences or the event store. Tests that need account values or a database
 * on disk call UseFakeAccount first, which writes publisher.json and restarts on the data folder;
 * the others run without one. The made-up account values are distinctive enough that a plain text
 * search shows whether one has ended up in a log line or event.
 */
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/RavloUtils.h"
#include "publisher/RavloUtilsInner.h"
#include "publisher/backends/GameAnalyticsBackend.h"
#include "publisher/backends/TenjinBackend.h"
#include "publisher/backends/UmengBackend.h"
#include "tests/publisher/UtilsTestEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

using namespace game;
using publisher_testing::At;
using publisher_testing::PublisherEngineTest;

namespace
{

// Distinctive fake account values: none of them may reach a log line or a stored event.
const std::vector<std::pair<std::string, std::string>> kFakeAccount = {
    {"UMENG_APPKEY", "FAKEUMENG0123456789ABCDEF"},
    {"UMENG_CHANNELID", "FakeChannelXYZ"},
    {"GA_gameKey", "fakegagamekey000000000000000000a"},
    {"GA_secretKey", "fakegasecret00000000000000000000000000b"},
    {"TENJIN_KEY", "FAKETENJINKEY00000000000000000ZZ"},
    {"REVIEW_URL", "https://fake-review.example/write?app="},
    {"APPLE_APP_ID", "9876543210"},
    {"PRIVACY_URL", "https://fake-privacy.example/p"},
    {"QQ_GROUP_URL", "https://fake-group.example/join"},
    {"RAVLO_SDK_INTERID", "fa4e000000000001"},
    {"MEDIATION_SDK_KEY", "fake-mediation-sdk-key-77"},
};

class AnalyticsStartupTest : public PublisherEngineTest
{
protected:
    // The file is written before StartOnDataFolder so that the restarted engine finds it. The
    // clock is set last, on the engine the test will use, and fixes the time stamps that the tests
    // compare.
    void UseFakeAccount()
    {
        nlohmann::json document = nlohmann::json::object();
        for (const auto& [name, value] : kFakeAccount)
        {
            document[name] = value;
        }
        WriteDataFile("publisher.json", document.dump());
        StartOnDataFolder();
        Device().SetLocalNow(At(2026, 4, 2, 14, 5, 9));
    }

    // Searches for each value as a substring, so one embedded in a longer message is found too.
    // The name of the setting is printed on failure to show which value it was.
    void ExpectNoAccountValueIn(const std::string& pText)
    {
        for (const auto& [name, value] : kFakeAccount)
        {
            if (name != "UMENG_CHANNELID") // its real value "AppStore" is public
            {
                EXPECT_EQ(pText.find(value), std::string::npos) << name << " leaked into: " << pText;
            }
        }
    }
};

TEST_F(AnalyticsStartupTest, InitStartsTheServicesAndDecidesTheFirstDay)
{
    UseFakeAccount();
    RavloAnalyticsManager& manager = RavloAnalyticsManager::Instance();
    manager.Init();

    EXPECT_TRUE(UmengBackend::IsStarted());
    EXPECT_FALSE(UmengBackend::IsLogEnabled());
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    EXPECT_EQ(GameAnalytics::Build(), "1.2.3");
    // Asking for the instance under the key from publisher.json shows that Init connected with
    // that key and did so once.
    EXPECT_EQ(TenjinBackend::GetInstance("FAKETENJINKEY00000000000000000ZZ").ConnectCount(), 1);
    EXPECT_TRUE(RavloUtilsInner::Instance().isFirstDayLogin);
    EXPECT_EQ(RavloUtils::GetPrefsStringByKey("FirstLoginTime", ""), "2026-04-02 14:05:09");

    const auto analyticsObjects = engine::FindObjectsOfType<GameAnalytics>();
    ASSERT_EQ(analyticsObjects.size(), 1u);
    engine::GameObject& gaObject = analyticsObjects[0]->GetGameObject();
    EXPECT_EQ(gaObject.Name(), "GameAnalytics");
    EXPECT_EQ(gaObject.GetTransform().Parent(), &manager.GetGameObject().GetTransform());
    EXPECT_NE(gaObject.GetComponent<GA_SpecialEvents>(), nullptr);
    EXPECT_TRUE(Logs().Contains("[RavloAnalyticsManager] GA: init : Application.version=1.2.3"));

    // Collects the known step prefixes in the order they were logged. A step that ran twice would
    // appear twice, so the comparison below checks both the order and that each step ran once. The
    // match is case-sensitive, which keeps "Init" apart from "init tenjin inner".
    std::vector<std::string> order;
    for (const engine::LogLine& line : Logs().Lines())
    {
        for (const char* step : {"[RavloAnalyticsManager] Init", "[RavloAnalyticsManager] GA: init",
                                 "[RavloAnalyticsManager] init tenjin inner", "todayKey : "})
        {
            if (line.mText.starts_with(step))
            {
                order.emplace_back(step);
            }
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"[RavloAnalyticsManager] Init", "[RavloAnalyticsManager] GA: init",
                                        "[RavloAnalyticsManager] init tenjin inner", "todayKey : "}));
}

TEST_F(AnalyticsStartupTest, ASecondGameAnalyticsObjectIsRefused)
{
    RavloAnalyticsManager::Instance().InitGA();
    RavloAnalyticsManager::Instance().InitGA();
    // No frame runs between the two calls, so the second one has to be refused at once rather than
    // cleaned up later.
    EXPECT_EQ(engine::FindObjectsOfType<GameAnalytics>().size(), 1u);
    EXPECT_EQ(Logs().Count("A GameAnalytics object already exists in this scene - you should never have more "
                           "than one per scene!"),
              1);
}

TEST_F(AnalyticsStartupTest, EveryBattleStartConnectsTenjinAgain)
{
    RavloAnalyticsManager::Instance().InitTenjinInner();
    RavloUtils::InitTenjinFirst();
    RavloUtils::InitTenjinFirst();
    // One direct call plus two through InitTenjinFirst. The HasInitTenjinFirst preference is set
    // to 1 but does not hold back the later connection.
    EXPECT_EQ(TenjinBackend::ConnectCount(), 3);
    EXPECT_EQ(RavloUtils::GetPrefsIntByKey("HasInitTenjinFirst", 0), 1);
    EXPECT_EQ(Logs().Count("[RavloAnalyticsManager] init tenjin inner"), 3);
}

TEST_F(AnalyticsStartupTest, EventsAreStoredInTheDataFolderAndListed)
{
    UseFakeAccount();
    RavloAnalyticsManager::Instance().LogEventByUmeng("stage_time", "stage_level", "7", "time_long", "41");
    // Moves the clock by 51 seconds so the two events get different stamps, which shows that the
    // time is taken when an event is logged.
    Device().SetLocalNow(At(2026, 4, 2, 14, 6, 0));
    RavloAnalyticsManager::Instance().LogEvent(RavloLogType::Tenjin, "new_user_pass_level");

    const auto stored = Events();
    const std::vector<AnalyticsEvent> expected = {
        {"2026-04-02 14:05:09", "Umeng", "stage_time", {{"stage_level", "7"}, {"time_long", "41"}}},
        {"2026-04-02 14:06:00", "Tenjin", "new_user_pass_level", {}},
    };
    EXPECT_EQ(stored, expected);
    EXPECT_TRUE(AnalyticsEventStore::Current().OnDisk());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DataDir()) / "analytics.db"));

    // A later run on the same folder reads the same table.
    StartOnDataFolder();
    EXPECT_EQ(Events(), expected);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintEvents(DataDir(), out), 0);
    // PrintEvents leaves the position at the end of the file, and C requires a reposition between
    // writing and reading the same stream.
    std::rewind(out);
    std::string listing;
    char buffer[256];
    // Each read yields at most 255 characters, so a longer line arrives in pieces and is joined
    // again here.
    while (std::fgets(buffer, sizeof(buffer), out) != nullptr)
    {
        listing += buffer;
    }
    std::fclose(out);
    // Four fields separated by tabs: time, service, name and attributes. An event without
    // attributes keeps its last tab, so the number of columns stays the same.
    EXPECT_EQ(listing, "2026-04-02 14:05:09\tUmeng\tstage_time\tstage_level=7, time_long=41\n"
                       "2026-04-02 14:06:00\tTenjin\tnew_user_pass_level\t\n");
}

TEST_F(AnalyticsStartupTest, WithoutADataFolderEventsStayInMemory)
{
    RavloAnalyticsManager::Instance().LogEventByUmeng("new_area", "stage_level", "2");
    EXPECT_FALSE(AnalyticsEventStore::Current().OnDisk());
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(PrintEvents("", stdout), 0);
}

TEST_F(AnalyticsStartupTest, NoAccountValueReachesALogLineOrAnEvent)
{
    UseFakeAccount();
    RavloAnalyticsManager& manager = RavloAnalyticsManager::Instance();
    manager.Init();
    // The log types are bit flags, so one call can address two services.
    manager.LogEvent(RavloLogType::GA | RavloLogType::Tenjin, "next", "day");
    manager.LogEventByUmeng("use_building", "building_name", "Castle");
    RavloUtils::InitTenjinFirst();
    RavloUtils::OpenReviewURL();
    RavloUtils::OpenPrivacyURL();
    RavloUtils::JoinQQGroup();
    RavloUtils::isNewUser();

    // Without this an empty log would let the loop below pass while checking nothing.
    ASSERT_FALSE(Logs().Lines().empty());
    for (const engine::LogLine& line : Logs().Lines())
    {
        ExpectNoAccountValueIn(line.mText);
    }
    for (const AnalyticsEvent& event : Events())
    {
        ExpectNoAccountValueIn(event.mName);
        for (const auto& [key, value] : event.mAttributes)
        {
            // Joining key and value lets one search cover both.
            ExpectNoAccountValueIn(key + "=" + value);
        }
    }
    EXPECT_TRUE(Logs().Contains("Review url = "));
    // The opened addresses must hold the full account values even though the log may not. The
    // review address is REVIEW_URL with APPLE_APP_ID appended.
    EXPECT_EQ(
        Device().OpenedUrls(),
        (std::vector<std::string>{"https://fake-review.example/write?app=9876543210",
                                  "https://fake-privacy.example/p", "https://fake-group.example/join"}));
}

} // namespace
