#pragma once
/// StaticOtherConfig: publisher switches, the leaderboard id and the local reminder texts and times.

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
struct StaticOtherConfig
{
    /// Switches the diagnostic log of the ad manager.
    static constexpr bool IsDebugLog = true;
    /// Tenjin is connected again at each battle start.
    static constexpr bool InitTenjinLater_Switch = true;
    /// Leaderboards are off.
    static constexpr bool LeaderBoard_Switch = false;
    /// The leaderboard scores go to.
    static constexpr const char* LeaderBoardId = "BossFightScore";

    /// Local reminders switch (the planner does not consult it).
    static constexpr bool LocalNotitcifaction_Switch = false;
    /// Hour of tomorrow's reminder when now is at night.
    static constexpr int MorrowHourNum = 22;
    /// Minute of tomorrow's night-time reminder.
    static constexpr int MorrowMinuteNum = 0;
    /// Hour of the reminders of days 3, 5 and 7.
    static constexpr int Day357HourNum = 19;
    /// Minute of the reminders of days 3, 5 and 7.
    static constexpr int Day357MinuteNum = 10;
    /// Hour of the reminders of days 4, 6 and 8.
    static constexpr int Day468HourNum = 20;
    /// Minute of the reminders of days 4, 6 and 8.
    static constexpr int Day468MinuteNum = 5;

    /// Chinese texts of tomorrow's reminder; each text holds three alternatives separated by "|||".
    static constexpr const char* MorrowMsgCN =
        "敌人越来越厉害了，我需要你的帮助!|||今日奖励已经准备好了，上线领取吧！|||"
        "家园在你的管理下能扩大多少版图呢？";
    /// Chinese texts of days 3, 5 and 7.
    static constexpr const char* Day357MsgCN =
        "确认过眼神，是今天还没有上线的人|||我们的口号就是开疆扩土搞开发！|||"
        "最新玩法已升级，更多挑战等着你！";
    /// Chinese texts of days 4, 6 and 8.
    static constexpr const char* Day468MsgCN =
        "快来打造属于你的王国！|||这么精美的场景设定，是梦想中的国度没错了！|||"
        "金币收益已经爆满，上线领取一波？";
    /// English texts of tomorrow's reminder.
    static constexpr const char* MorrowMsgEN =
        "I keep getting beat by enemies. COME HELP!!|||Come and expand your territory|||I can't win this "
        "game without your help";
    /// English texts of days 3, 5 and 7.
    static constexpr const char* Day357MsgEN =
        "For our homeland, you must defeat the enemy！|||New challenge has been unlocked.|||You are a true "
        "warrior who defeated the enemy";
    /// English texts of days 4, 6 and 8.
    static constexpr const char* Day468MsgEN =
        "Help me repel the enemy, only you can do it！|||There are too many enemies, what should I do?|||New "
        "reward is ready, go online to claim it!";
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
