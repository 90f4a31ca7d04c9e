#pragma once
/// StaticStringsEvent: the event names and attribute keys of the publisher layer.

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
struct StaticStringsEvent
{
    /// Tenjin: first launch on the day after the first launch day.
    static constexpr const char* next_day_login = "next_day_login";
    /// Tenjin: a new user passed the chosen level.
    static constexpr const char* new_user_pass_level = "new_user_pass_level";
    /// Tenjin: a first-day user's displayed ads reached the goal.
    static constexpr const char* new_user_ads_count = "new_user_ads_count";
    /// Umeng: an interstitial was displayed.
    static constexpr const char* iv_ad_show = "iv_ad_show";
    /// Umeng: an interstitial failed to display.
    static constexpr const char* iv_ad_show_failed = "iv_ad_show_failed";
    /// Umeng: a rewarded video was displayed.
    static constexpr const char* rv_ad_show = "rv_ad_show";
    /// Umeng: a rewarded video failed to display.
    static constexpr const char* rv_ad_show_fail = "rv_ad_show_fail";
    /// Attribute key of ad events.
    static constexpr const char* ad_position = "ad_position";
    /// Umeng: a rewarded-ad button was shown.
    static constexpr const char* ad_button_show = "ad_button_show";
    /// Umeng: a rewarded video was asked for.
    static constexpr const char* ad_button_click = "ad_button_click";
    /// Umeng: a rewarded video was not ready when asked for.
    static constexpr const char* isready_rv_failure = "isready_rv_failure";
    /// Umeng: a rewarded video was ready when asked for.
    static constexpr const char* isready_rv_success = "isready_rv_success";
    /// Umeng: an interstitial was not ready when asked for.
    static constexpr const char* isready_iv_failure = "isready_iv_failure";
    /// Umeng: an interstitial was ready when asked for.
    static constexpr const char* isready_iv_success = "isready_iv_success";
    /// Umeng: any interstitial or rewarded video was displayed.
    static constexpr const char* ivrv_ad_show = "ivrv_ad_show";
    /// Native ad shown (never sent).
    static constexpr const char* na_ad_show = "na_ad_show";
    /// Banner shown (never sent).
    static constexpr const char* bn_ad_show = "bn_ad_show";
    /// Umeng: a match started.
    static constexpr const char* stage_start = "stage_start";
    /// Umeng: a match ended, with its duration.
    static constexpr const char* stage_time = "stage_time";
    /// Umeng: a match was lost.
    static constexpr const char* stage_failure = "stage_failure";
    /// Umeng: a match was won.
    static constexpr const char* stage_success = "stage_success";
    /// Attribute key: the level number.
    static constexpr const char* stage_level = "stage_level";
    /// Attribute key: whole seconds of a match.
    static constexpr const char* time_long = "time_long";
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
