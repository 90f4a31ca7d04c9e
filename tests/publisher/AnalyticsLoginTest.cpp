/*
 * Plays launches on chosen local dates and reads back what the publisher utilities stored, logged
 * and reported about them. LaunchAt() moves the device clock, lets a new component decide whether
 * this is the first day, and returns the outcome for comparison. Launches in one test share their
 * preferences, which is what turns them into successive starts of one installation. Rebuild()
 * empties those preferences between cases. The later tests use the same clock to check how the
 * recorded first launch time decides who is a new user.
 */
#include "publisher/RavloUtils.h"
#include "publisher/RavloUtilsInner.h"
#include "tests/publisher/UtilsTestEngine.h"

#include "engine/core/GameObject.h"

using namespace game;
using publisher_testing::At;
using publisher_testing::PublisherEngineTest;

namespace
{

class AnalyticsLoginTest : public PublisherEngineTest
{
protected:
    struct Launch
    {
        // The stored login count after the launch, not the number of launches: two launches on one
        // day both leave it at 1.
        int mCount;
        bool mFirstDay;
        // A running total since the last Rebuild(), so an unchanged 1 on a later launch means that
        // no second event was sent.
        int mNextDayEvents;
    };

    /// One launch of the program at pNow: a fresh first-day state deciding once.
    Launch LaunchAt(engine::LocalTime pNow)
    {
        Device().SetLocalNow(pNow);
        auto* inner = engine::GameObject::Create("Launch")->AddComponent<RavloUtilsInner>();
        inner->Check2DaysLogin();
        inner->SaveFirstLoginTime();
        int nextDay = 0;
        for (const AnalyticsEvent& event : Events())
        {
            nextDay += event.mService == "Tenjin" && event.mName == "next_day_login" ? 1 : 0;
        }
        return Launch{RavloUtils::GetPrefsIntByKey("RavloLoginCount", 0), inner->isFirstDayLogin, nextDay};
    }
};

TEST_F(AnalyticsLoginTest, LaunchSequencesCountDaysAndSendNextDayLoginOnce)
{
    struct Case
    {
        std::string mName;
        std::vector<engine::LocalTime> mLaunches;
        std::vector<Launch> mExpected;
    };
    // In the first case day 2 finds the mark of day 1, so the count becomes 2, the first-day state
    // ends and the event goes out; day 3 changes none of these. In the second case day 3 finds no
    // mark for day 2 and stays a first day with count 2, so day 4 ends the first-day state without
    // an event.
    const Case cases[] = {
        {"day 1, day 1, day 2, day 3",
         {At(2026, 3, 10, 9), At(2026, 3, 10, 23, 59), At(2026, 3, 11, 0, 1), At(2026, 3, 12, 8)},
         {{1, true, 0}, {1, true, 0}, {2, false, 1}, {2, false, 1}}},
        {"day 1, day 3, day 4",
         {At(2026, 3, 10, 9), At(2026, 3, 12, 9), At(2026, 3, 13, 9)},
         {{1, true, 0}, {2, true, 0}, {2, false, 0}}},
        {"1 January then 2 January", {At(2027, 1, 1, 12), At(2027, 1, 2, 12)}, {{1, true, 0}, {2, false, 1}}},
        {"31 December then 1 January",
         {At(2026, 12, 31, 12), At(2027, 1, 1, 12)},
         {{1, true, 0}, {2, true, 0}}},
    };
    for (const Case& c : cases)
    {
        Rebuild();
        for (std::size_t i = 0; i < c.mLaunches.size(); ++i)
        {
            const Launch got = LaunchAt(c.mLaunches[i]);
            EXPECT_EQ(got.mCount, c.mExpected[i].mCount) << c.mName << ", launch " << i;
            EXPECT_EQ(got.mFirstDay, c.mExpected[i].mFirstDay) << c.mName << ", launch " << i;
            EXPECT_EQ(got.mNextDayEvents, c.mExpected[i].mNextDayEvents) << c.mName << ", launch " << i;
        }
    }
}

TEST_F(AnalyticsLoginTest, DayMarksAreStoredUnderTheDayOfTheYear)
{
    LaunchAt(At(2028, 12, 31, 10)); // leap year: day 366
    EXPECT_EQ(RavloUtils::GetPrefsIntByKey("366", 0), 1);
    EXPECT_TRUE(Logs().Contains("todayKey : 366"));
    EXPECT_TRUE(Logs().Contains("lastDay : 365"));
    EXPECT_TRUE(Logs().Contains("是第一天登录"));
}

TEST_F(AnalyticsLoginTest, TheFirstLaunchTimeIsRecordedOnce)
{
    LaunchAt(At(2026, 5, 1, 8, 30, 15));
    LaunchAt(At(2026, 5, 2, 9));
    EXPECT_EQ(RavloUtils::GetPrefsIntByKey("FirstLoginFlag", 0), 1);
    EXPECT_EQ(RavloUtils::GetDateTimeFromPrefs("FirstLoginTime"), At(2026, 5, 1, 8, 30, 15));
}

TEST_F(AnalyticsLoginTest, NewUserMeansFirstLaunchLessThanADayBack)
{
    struct Case
    {
        std::string mStored;
        engine::LocalTime mNow;
        bool mNew;
        int mWarnings;
    };
    const engine::LocalTime first = At(2026, 6, 1, 10);
    const std::string firstText = RavloUtils::FormatDateTime(first);
    // Elapsed time counts in whole minutes, and 1440 of them end the new-user state: 1439 minutes
    // 59 seconds still reads as 1439. A text in another layout, or one naming 30 February, gives
    // not new plus a warning.
    const Case cases[] = {
        {"", first, true, 0},
        {firstText, first + std::chrono::minutes{1439}, true, 0},
        {firstText, first + std::chrono::minutes{1439} + std::chrono::seconds{59}, true, 0},
        {firstText, first + std::chrono::minutes{1440}, false, 0},
        {"6/1/2026 10:00:00 AM", first, false, 1},
        {"2026-02-30 10:00:00", first, false, 1},
    };
    for (const Case& c : cases)
    {
        Rebuild();
        // The captured log survives Rebuild(), so without this the warnings of earlier cases would
        // be counted here.
        Logs().Clear();
        Device().SetLocalNow(c.mNow);
        if (!c.mStored.empty())
        {
            RavloUtils::SaveCurrTime2PrefsWithStringDate("FirstLoginTime", c.mStored);
        }
        // Asked again on every ad shown: a stored text that does not parse is warned about once a run.
        for (int ask = 0; ask < 3; ++ask)
        {
            EXPECT_EQ(RavloUtils::isNewUser(), c.mNew) << c.mStored;
        }
        EXPECT_EQ(Logs().Texts(engine::LogLevel::Warning).size(), static_cast<std::size_t>(c.mWarnings))
            << c.mStored;
    }
}

TEST_F(AnalyticsLoginTest, NewUserLogsTheMinutes)
{
    Device().SetLocalNow(At(2026, 6, 1, 10));
    RavloUtils::SaveCurrTime2Prefs("FirstLoginTime");
    // Exactly 24 hours later, 24 * 60 = 1440 minutes, the first value that is no longer new.
    Device().SetLocalNow(At(2026, 6, 2, 10));
    EXPECT_FALSE(RavloUtils::isNewUser());
    EXPECT_TRUE(Logs().Contains("读取出来的值： 2026-06-01 10:00:00 ， 现在的时间值：2026-06-02 10:00:00"));
    EXPECT_TRUE(Logs().Contains("timeSpan.Seconds : 1440"));
    EXPECT_TRUE(Logs().Contains("不是新用户了"));
}

} // namespace
