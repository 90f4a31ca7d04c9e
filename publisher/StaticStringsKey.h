#pragma once
/// StaticStringsKey: the publisher's account identifiers and keys (read from publisher.json in the user
/// data folder, placeholders when absent; never written to a log, an event or the screen) and the ad
/// switches.

#include <string>
#include <string_view>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
struct StaticStringsKey
{
    /// Called for any account value by its constant name ("UMENG_APPKEY", "RAVLO_SDK_INTERID",
    /// "MEDIATION_SDK_KEY", ...); the value of publisher.json, else a harmless placeholder, "" for an
    /// unknown name.
    static std::string Get(std::string_view pName);

    /// App id of the second mediation account (not read). Answers Get("TOPON_APPID").
    static std::string TOPON_APPID() { return Get("TOPON_APPID"); }
    /// The same role as TOPON_APPID (not read). Answers Get("RAVLO_SDK_APPID").
    static std::string RAVLO_SDK_APPID() { return Get("RAVLO_SDK_APPID"); }
    /// App key of the second mediation account (not read). Answers Get("TOPON_APPKEY").
    static std::string TOPON_APPKEY() { return Get("TOPON_APPKEY"); }
    /// The same role as TOPON_APPKEY (not read). Answers Get("RAVLO_SDK_APPKEY").
    static std::string RAVLO_SDK_APPKEY() { return Get("RAVLO_SDK_APPKEY"); }
    /// Interstitial ad unit id. Answers Get("IntersUnitId").
    static std::string IntersUnitId() { return Get("IntersUnitId"); }
    /// Interstitial ad unit id (the same role as IntersUnitId). Answers Get("RAVLO_SDK_INTERID").
    static std::string RAVLO_SDK_INTERID() { return Get("RAVLO_SDK_INTERID"); }
    /// Rewarded ad unit id. Answers Get("RewardVideoUnitId").
    static std::string RewardVideoUnitId() { return Get("RewardVideoUnitId"); }
    /// Rewarded ad unit id (the same role as RewardVideoUnitId). Answers Get("RAVLO_SDK_REWARDID").
    static std::string RAVLO_SDK_REWARDID() { return Get("RAVLO_SDK_REWARDID"); }
    /// Native ad unit id (not read). Answers Get("NativeUnitId").
    static std::string NativeUnitId() { return Get("NativeUnitId"); }
    /// The same role as NativeUnitId (not read). Answers Get("RAVLO_SDK_NATIVEID").
    static std::string RAVLO_SDK_NATIVEID() { return Get("RAVLO_SDK_NATIVEID"); }
    /// Splash ad unit id (not read). Answers Get("OpenscreenId").
    static std::string OpenscreenId() { return Get("OpenscreenId"); }
    /// The same role as OpenscreenId (not read). Answers Get("RAVLO_SDK_SPLASHID").
    static std::string RAVLO_SDK_SPLASHID() { return Get("RAVLO_SDK_SPLASHID"); }
    /// Native banner ad unit id (not read). Answers Get("NativeBannerUnitId").
    static std::string NativeBannerUnitId() { return Get("NativeBannerUnitId"); }
    /// The same role as NativeBannerUnitId (not read). Answers Get("RAVLO_SDK_BANNERID").
    static std::string RAVLO_SDK_BANNERID() { return Get("RAVLO_SDK_BANNERID"); }
    /// Mobile ads application id (not read). Answers Get("GADValue").
    static std::string GADValue() { return Get("GADValue"); }
    /// The app's store id; appended to the review link. Answers Get("APPLE_APP_ID").
    static std::string APPLE_APP_ID() { return Get("APPLE_APP_ID"); }
    /// Umeng app key. Answers Get("UMENG_APPKEY").
    static std::string UMENG_APPKEY() { return Get("UMENG_APPKEY"); }
    /// Umeng channel ("AppStore"). Answers Get("UMENG_CHANNELID").
    static std::string UMENG_CHANNELID() { return Get("UMENG_CHANNELID"); }
    /// GameAnalytics game key. Answers Get("GA_gameKey").
    static std::string GA_gameKey() { return Get("GA_gameKey"); }
    /// GameAnalytics secret key. Answers Get("GA_secretKey").
    static std::string GA_secretKey() { return Get("GA_secretKey"); }
    /// Tenjin API key. Answers Get("TENJIN_KEY").
    static std::string TENJIN_KEY() { return Get("TENJIN_KEY"); }
    /// The store's write-review link of the app, before the store id. Answers Get("REVIEW_URL").
    static std::string REVIEW_URL() { return Get("REVIEW_URL"); }
    /// SDK key of the ad mediation service. Answers Get("MEDIATION_SDK_KEY").
    static std::string MEDIATION_SDK_KEY() { return Get("MEDIATION_SDK_KEY"); }
    /// The publisher's privacy-policy page. Answers Get("PRIVACY_URL").
    static std::string PRIVACY_URL() { return Get("PRIVACY_URL"); }
    /// The publisher's user-agreement page. Answers Get("AGREEMENT_URL").
    static std::string AGREEMENT_URL() { return Get("AGREEMENT_URL"); }
    /// Join link of the publisher's player group. Answers Get("QQ_GROUP_URL").
    static std::string QQ_GROUP_URL() { return Get("QQ_GROUP_URL"); }

    /// Banner ads are off.
    static constexpr bool BannerSwitch = false;
    /// Interstitial ads are on.
    static constexpr bool InterSwitch = true;
    /// Rewarded ads are on.
    static constexpr bool RewardSwitch = true;
    /// Native ads are off.
    static constexpr bool NativeSwitch = false;
    /// Splash ads are off.
    static constexpr bool SplashSwitch = false;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
