#pragma once
/// StaticStringsPrefs: the preference keys of the publisher layer (stored with the "Ravlo_" prefix).

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
struct StaticStringsPrefs
{
    /// Prefix put before every publisher preference key.
    static constexpr const char* RAVLO_PREFIX = "Ravlo_";
    /// First launch already recorded (int 0/1).
    static constexpr const char* FirstLoginFlag = "FirstLoginFlag";
    /// Local date and time of the first launch (text).
    static constexpr const char* FirstLoginTime = "FirstLoginTime";
    /// Ads removed by a purchase (int 0/1).
    static constexpr const char* HasRemoveAds = "HasRemoveAds";
    /// Saved native ad width.
    static constexpr const char* NativeWidthSaved = "NativeWidthSaved";
    /// Saved native ad height.
    static constexpr const char* NativeHeightSaved = "NativeHeightSaved";
    /// Written 1 at each battle start.
    static constexpr const char* HasInitTenjinFirst = "HasInitTenjinFirst";
    /// Launch days counted by the two-day test (0, 1 or 2).
    static constexpr const char* RavloLoginCount = "RavloLoginCount";
    /// Rewarded videos shown.
    static constexpr const char* VideoShowCount = "VideoShowCount";
    /// Interstitials shown.
    static constexpr const char* IntersitialShowCount = "IntersitialShowCount";
    /// The new-user ads count was sent to Tenjin.
    static constexpr const char* HasTenjinUploadADSCount = "HasTenjinUploadADSCount";
    /// The rewarded-video count was sent to Tenjin.
    static constexpr const char* HasTenjinUploadRVCount = "HasTenjinUploadRVCount";
    /// The first interstitial of kind 1 was shown.
    static constexpr const char* HasFirstShowIV1 = "HasFirstShowIV1";
    /// The first interstitial of kind 2 was shown.
    static constexpr const char* HasFirstShowIV2 = "HasFirstShowIV2";
    /// Times the interstitial point of kind 1 was reached.
    static constexpr const char* IV1ReachTimes = "IV1ReachTimes";
    /// Times the interstitial point of kind 2 was reached.
    static constexpr const char* IV2ReachTimes = "IV2ReachTimes";
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
