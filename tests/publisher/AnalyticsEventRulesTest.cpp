/*
 * Checks which analytics calls send an event and how its name and attributes are built. Calls go
 * through the analytics manager, and the tests read back what the event store recorded for each
 * service, along with the log lines. The Umeng variants differ in how strict they are: those with
 * separate key and value arguments drop the event if an argument is empty, the map variant refuses
 * only an empty name, and the name-only variant refuses nothing. LogEvent() instead picks its
 * services from the bits of a type value.
 */
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/backends/TenjinBackend.h"
#include "publisher/backends/UmengBackend.h"
#include "tests/publisher/UtilsTestEngine.h"

using namespace game;
using publisher_testing::PublisherEngineTest;

namespace
{

using Attributes = AnalyticsAttributes;

class AnalyticsEventRulesTest : public PublisherEngineTest
{
protected:
    RavloAnalyticsManager& Manager() { return RavloAnalyticsManager::Instance(); }
    std::vector<AnalyticsEvent> Umeng() const { return AnalyticsEventStore::Current().EventsOf("Umeng"); }
};

TEST_F(AnalyticsEventRulesTest, OneAttributeEventsNeedNameKeyAndValue)
{
    struct Case
    {
        std::string mName, mKey, mValue;
        bool mSent;
    };
    // Each of the first three rows empties one argument, so each check is tested alone, and the
    // last row shows that the full set is sent.
    const Case cases[] = {
        {"", "stage_level", "3", false},
        {"stage_start", "", "3", false},
        {"stage_start", "stage_level", "", false},
        {"stage_start", "stage_level", "3", true},
    };
    for (const Case& c : cases)
    {
        Rebuild();
        Manager().LogEventByUmeng(c.mName, c.mKey, c.mValue);
        const auto sent = Umeng();
        if (!c.mSent)
        {
            EXPECT_TRUE(sent.empty()) << c.mName << "/" << c.mKey << "/" << c.mValue;
            // A refused event leaves no log line either, so the arguments are checked before
            // anything is logged.
            EXPECT_EQ(Logs().Count("UMENG LOG"), 0);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mName, c.mName);
        EXPECT_EQ(sent[0].mAttributes, (Attributes{{c.mKey, c.mValue}}));
    }
}

TEST_F(AnalyticsEventRulesTest, TwoAttributeEventsNeedAllFiveAndKeepTheOrder)
{
    const std::string full[5] = {"stage_time", "stage_level", "4", "time_long", "17"};
    // Pass -1 leaves all five arguments filled, and passes 0 to 4 each empty one. The first pass
    // sends an event, so the later passes find an empty store only because Rebuild() starts
    // afresh.
    for (int empty = -1; empty < 5; ++empty)
    {
        Rebuild();
        std::string args[5] = {full[0], full[1], full[2], full[3], full[4]};
        if (empty >= 0)
        {
            args[empty].clear();
        }
        Manager().LogEventByUmeng(args[0], args[1], args[2], args[3], args[4]);
        const auto sent = Umeng();
        if (empty >= 0)
        {
            EXPECT_TRUE(sent.empty()) << "empty argument " << empty;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mAttributes, (Attributes{{"stage_level", "4"}, {"time_long", "17"}}));
    }
}

TEST_F(AnalyticsEventRulesTest, TheMapVariantLogsEveryPairAndOnlyAnEmptyNameStopsIt)
{
    Manager().LogEventByUmeng("use_army", Attributes{{"army_name", "Knight"}, {"b", ""}});
    // Each pair is followed by " , ", the last one included, and the empty value of "b" is kept
    // and logged.
    EXPECT_TRUE(Logs().Contains(
        "UMENG LOG _eventSort : use_army ->  (Key = army_name, Value = Knight ) ,  (Key = b, Value =  ) , "));
    // An empty map is no reason to refuse: the event is sent without attributes. The empty name
    // after it is refused and logs the single error expected below.
    Manager().LogEventByUmeng("draw line", Attributes{});
    Manager().LogEventByUmeng("", Attributes{{"k", "v"}});

    const auto sent = Umeng();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mAttributes, (Attributes{{"army_name", "Knight"}, {"b", ""}}));
    EXPECT_EQ(sent[1].mName, "draw line");
    EXPECT_TRUE(sent[1].mAttributes.empty());
    const auto errors = Logs().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "UMENG Event Sort is Empty!");
}

TEST_F(AnalyticsEventRulesTest, TheNameOnlyVariantCountsEvenAnEmptyName)
{
    Manager().LogEventByUmeng(std::string("new_base"));
    // Unlike the other variants this one has no check on the name, so an empty one is recorded as
    // an event of its own.
    Manager().LogEventByUmeng(std::string(""));
    const auto sent = Umeng();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mName, "new_base");
    EXPECT_EQ(sent[1].mName, "");
    EXPECT_EQ(Logs().Count("Ravlo LogEventByUmeng _eventSort : new_base"), 1);
}

TEST_F(AnalyticsEventRulesTest, AdButtonShowNeedsAPlacement)
{
    // The empty placement sends nothing, so the single event below belongs to the second call.
    Manager().LogEventByUmengAdShow("");
    Manager().LogEventByUmengAdShow("win_more_coins");
    const auto sent = Umeng();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mName, "ad_button_show");
    EXPECT_EQ(sent[0].mAttributes, (Attributes{{"ad_position", "win_more_coins"}}));
}

TEST_F(AnalyticsEventRulesTest, LogEventSendsByBitWithItsLabelRules)
{
    struct Case
    {
        RavloLogType mType;
        std::string mName, mLabel;
        std::vector<std::pair<std::string, std::string>> mSent; // service, name
        // The type as it appears in the log: a name for a single known service, otherwise the
        // number.
        std::string mTypeText;
    };
    // Tenjin joins name and label directly, "x" and "y" to "xy", while GameAnalytics puts an
    // underscore between them, "event:x_y". An empty label adds no separator. With both bits set
    // GameAnalytics is served first, and the type is logged as 65. The value 2 selects neither
    // service, so nothing is sent.
    const Case cases[] = {
        {RavloLogType::Tenjin, "x", "y", {{"Tenjin", "xy"}}, "Tenjin"},
        {RavloLogType::Tenjin, "x", "", {{"Tenjin", "x"}}, "Tenjin"},
        {RavloLogType::GA, "x", "y", {{"GameAnalytics", "event:x_y"}}, "GA"},
        {RavloLogType::GA, "x", "", {{"GameAnalytics", "event:x"}}, "GA"},
        {RavloLogType::GA | RavloLogType::Tenjin,
         "x",
         "y",
         {{"GameAnalytics", "event:x_y"}, {"Tenjin", "xy"}},
         "65"},
        {RavloLogType::Tenjin, "", "y", {}, "Tenjin"},
        {static_cast<RavloLogType>(2), "x", "y", {}, "2"},
    };
    for (const Case& c : cases)
    {
        Rebuild();
        Logs().Clear();
        RavloAnalyticsManager::Instance().LogEvent(c.mType, c.mName, c.mLabel);
        std::vector<std::pair<std::string, std::string>> sent;
        for (const AnalyticsEvent& event : Events())
        {
            sent.emplace_back(event.mService, event.mName);
            // The label travels inside the event name, not as an attribute.
            EXPECT_TRUE(event.mAttributes.empty());
        }
        EXPECT_EQ(sent, c.mSent) << c.mTypeText << " " << c.mName << " " << c.mLabel;
        // This line is logged even when the name is empty or no service is selected, so it does
        // not show that an event was sent.
        EXPECT_EQ(Logs().Count("[RavloAnalyticsManager] LogEvent, logType : " + c.mTypeText +
                               " , eventName " + c.mName + " label:" + c.mLabel),
                  1);
        // The Tenjin line needs both a name and the Tenjin bit. The bit is tested with HasFlag()
        // because an equality check would miss the combined case.
        const bool toTenjin = !c.mName.empty() && HasFlag(c.mType, RavloLogType::Tenjin);
        EXPECT_EQ(Logs().Count("Ravlo LogEventWithLabel Tenjin: " + c.mName + " label:" + c.mLabel),
                  toTenjin ? 1 : 0);
    }
}

} // namespace
