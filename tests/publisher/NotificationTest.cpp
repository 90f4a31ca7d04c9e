/*
 * Checks which reminders LocalNotificationManager plans, when they fire and in which language.
 * Losing application focus clears the old plan and adds seven entries, while regaining it only
 * clears. The first entry depends on the current time of day and the other six have fixed times on
 * the following days. Texts are drawn at random from alternatives separated by "|||", so the tests
 * compare against the set of allowed texts and not a single one.
 */
#include "publisher/LocalNotificationManager.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/backends/LocalTimeText.h"
#include "tests/publisher/UtilsTestEngine.h"

#include "engine/core/GameObject.h"

#include <set>

using namespace game;
using publisher_testing::At;
using publisher_testing::PublisherEngineTest;

namespace
{

// Splits at each "|||", so "a|||b" gives a and b, and a text without a separator gives itself.
// Being a set, it drops repeats, so a size of 3 also proves that the alternatives differ.
std::set<std::string> Alternatives(const std::string& pText)
{
    std::set<std::string> out;
    std::size_t start = 0;
    for (std::size_t at = pText.find("|||"); at != std::string::npos; at = pText.find("|||", start))
    {
        out.insert(pText.substr(start, at - start));
        start = at + 3;
    }
    out.insert(pText.substr(start));
    return out;
}

class NotificationTest : public PublisherEngineTest
{
protected:
    // Adding the component is all the setup needed; it registers for notifications by itself.
    LocalNotificationManager& Placed()
    {
        return *engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationManager>();
    }
};

TEST_F(NotificationTest, LosingFocusPlansSevenRemindersAtTheirTimes)
{
    struct Case
    {
        engine::LocalTime mNow;
        engine::LocalTime mTomorrow;
    };
    // The first reminder keeps the current time of day, seconds included, when the hour is from 6
    // to 22. Otherwise it moves to 22:00, so 5:59 and 23:30 become 22:00 the next day while 22:59
    // and 6:00:30 stay. The last row crosses the end of a year.
    const Case cases[] = {
        {At(2026, 3, 10, 23, 30), At(2026, 3, 11, 22, 0)},
        {At(2026, 3, 10, 5, 59), At(2026, 3, 11, 22, 0)},
        {At(2026, 3, 10, 22, 59), At(2026, 3, 11, 22, 59)},
        {At(2026, 3, 10, 6, 0, 30), At(2026, 3, 11, 6, 0, 30)},
        {At(2026, 12, 31, 12, 15), At(2027, 1, 1, 12, 15)},
    };
    for (const Case& c : cases)
    {
        Rebuild();
        Device().SetLocalNow(c.mNow);
        LocalNotificationManager& manager = Placed();
        GetEngine().SetApplicationFocus(false);

        // Midnight of the current day, so the fixed times below do not depend on the hour at which
        // focus was lost.
        const auto today = std::chrono::floor<std::chrono::days>(c.mNow);
        const std::vector<engine::LocalTime> expected = {
            c.mTomorrow,
            today + std::chrono::days{2} + std::chrono::hours{19} + std::chrono::minutes{10},
            today + std::chrono::days{4} + std::chrono::hours{19} + std::chrono::minutes{10},
            today + std::chrono::days{6} + std::chrono::hours{19} + std::chrono::minutes{10},
            today + std::chrono::days{3} + std::chrono::hours{20} + std::chrono::minutes{5},
            today + std::chrono::days{5} + std::chrono::hours{20} + std::chrono::minutes{5},
            today + std::chrono::days{7} + std::chrono::hours{20} + std::chrono::minutes{5},
        };
        std::vector<engine::LocalTime> times;
        for (const PlannedNotification& planned : manager.PlannedNotifications())
        {
            times.push_back(planned.mTime);
        }
        // Compares the order as well: the reminders for 19:10 come before those for 20:05,
        // although their days interleave.
        EXPECT_EQ(times, expected) << game::FormatLocalTime(c.mNow);
    }
}

TEST_F(NotificationTest, FocusChangesClearAndOnlyLosingFocusPlans)
{
    Device().SetLocalNow(At(2026, 3, 10, 12, 0, 5));
    LocalNotificationManager& manager = Placed();
    EXPECT_EQ(Logs().Count("register apns first"), 1);
    GetEngine().SetApplicationFocus(false);
    ASSERT_EQ(manager.PlannedNotifications().size(), 7u);
    EXPECT_EQ(manager.PlannedNotifications()[0].mFireDate, "2026-03-11 12:00:05");
    EXPECT_EQ(manager.PlannedNotifications()[6].mFireDate, "2026-03-17 20:05:00");
    GetEngine().SetApplicationFocus(true);
    EXPECT_TRUE(manager.PlannedNotifications().empty());
    // One clear for each focus change, the first of them made just before planning so that
    // reminders do not pile up.
    EXPECT_EQ(Logs().Count("Clear all local notifications"), 2);
}

TEST_F(NotificationTest, TextsFollowTheDeviceLanguage)
{
    struct Case
    {
        std::string mLanguage;
        bool mChinese;
    };
    const Case cases[] = {
        {"zh-Hans", true}, {"zh-Hant-TW", true}, {"zh", true},  {"zh-CN", true},
        {"en-US", false},  {"ja", false},        {"fr", false}, {"", false},
    };
    for (const Case& c : cases)
    {
        testing_support::TestEngineOptions options = Options();
        options.mLanguage = c.mLanguage;
        // The device language is an engine option, so each case needs a restart before the manager
        // is placed.
        Restart(std::move(options));
        LocalNotificationManager& manager = Placed();
        EXPECT_EQ(manager.isChinese(), c.mChinese) << c.mLanguage;
        const char* texts[3][2] = {{StaticOtherConfig::MorrowMsgEN, StaticOtherConfig::MorrowMsgCN},
                                   {StaticOtherConfig::Day357MsgEN, StaticOtherConfig::Day357MsgCN},
                                   {StaticOtherConfig::Day468MsgEN, StaticOtherConfig::Day468MsgCN}};
        for (int index = 0; index < 3; ++index)
        {
            const std::set<std::string> allowed = Alternatives(texts[index][c.mChinese ? 1 : 0]);
            ASSERT_EQ(allowed.size(), 3u);
            std::set<std::string> seen;
            // With three texts drawn evenly, the chance that 60 draws miss one is about 3 x
            // (2/3)^60, far below one in a billion.
            for (int draw = 0; draw < 60; ++draw)
            {
                seen.insert(manager.getRandomString(index));
            }
            EXPECT_EQ(seen, allowed) << c.mLanguage << " text " << index;
        }
        // Indexes just past either end of the valid range 0 to 2 must be handled without a
        // failure.
        EXPECT_EQ(manager.getRandomString(3), "");
        EXPECT_EQ(manager.getRandomString(-1), "");
    }
}

TEST_F(NotificationTest, EachReminderCarriesTheTextOfItsDay)
{
    Device().SetLocalNow(At(2026, 3, 10, 9));
    LocalNotificationManager& manager = Placed();
    manager.LocalAddCommonLocalNotifications();
    const auto& planned = manager.PlannedNotifications();
    ASSERT_EQ(planned.size(), 7u);
    // Index into texts for each planned entry. Counting today as day 1, the entries 2, 4 and 6
    // days ahead fall on days 3, 5 and 7 and use the second text; those 3, 5 and 7 days ahead use
    // the third.
    const int kinds[7] = {0, 1, 1, 1, 2, 2, 2};
    const char* texts[3] = {StaticOtherConfig::MorrowMsgEN, StaticOtherConfig::Day357MsgEN,
                            StaticOtherConfig::Day468MsgEN};
    for (std::size_t i = 0; i < planned.size(); ++i)
    {
        EXPECT_EQ(Alternatives(texts[kinds[i]]).count(planned[i].mText), 1u) << i << ": " << planned[i].mText;
    }
}

} // namespace
