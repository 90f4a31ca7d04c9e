#pragma once
/// The local stand-in for the ad mediation service: interstitial and rewarded loads by ad unit id that
/// complete after a delay with a fill rate, readiness, and shows that report displayed / display failed /
/// reward received / hidden in the order the mediation service does. A shown ad is a full-screen overlay
/// with a countdown; headless it closes by itself, or when a test calls Close().
///
/// Time runs on unscaled frame time (a shown ad keeps running while the game's time scale is 0); every
/// event is delivered from the network's own Update, on the frame thread, never inside a request.
///
/// Settings, overridable by the JSON object in "ad_network.json" of the user data folder (a missing member
/// keeps its default; one of the wrong type keeps its default and one out of range takes the nearest
/// bound, each with one warning naming the member and the value used; an unknown member is ignored with
/// one warning; a file that does not parse logs one warning):
///   "load_delay_seconds"   number >= 0, default 0.5: time from a load request to its result
///   "fill_rate"            number 0..1, default 1.0: chance that a load is filled
///   "ad_length_seconds"    number >= 0, default 5: the countdown of a shown ad; a rewarded ad pays out
///                          when it reaches 0
///   "display_failure_rate" number 0..1, default 0: chance that showing a ready ad fails to display
///   "auto_close_seconds"   number, default 0: how long the overlay stays after its countdown before
///                          closing by itself; negative: it stays until Close()
/// Chances are drawn from engine::Random (the engine's seed) only when strictly between 0 and 1.
/// Ad unit ids and the SDK key are never logged.

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game
{

/// The two ad formats the program uses.
enum class LocalAdFormat
{
    Interstitial,
    Rewarded,
};

/// What the network reports about an ad unit.
enum class LocalAdEvent
{
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Hidden,
    RewardReceived,
    Clicked,
};

/// The network's settings (see the file comment for their meaning and the file that overrides them).
struct LocalAdNetworkConfig
{
    float mLoadDelaySeconds = 0.5f;
    float mFillRate = 1.0f;
    float mAdLengthSeconds = 5.0f;
    float mDisplayFailureRate = 0.0f;
    float mAutoCloseSeconds = 0.0f;
};

class LocalAdNetwork : public engine::Component
{
    ENGINE_COMPONENT(LocalAdNetwork)

public:
    /// Receives the ad unit id an event is about.
    using Handler = std::function<void(const std::string& pAdUnitId)>;

    /// The network of the current engine, made on first use on a hidden object that survives scene loads;
    /// its settings are read from "ad_network.json" then.
    static LocalAdNetwork& Instance();
    /// Whether the current engine has a network (never creates one).
    static bool HasInstance();
    /// pDefaults with the members of the JSON text pJson applied (one warning per bad member); a text that
    /// does not parse gives pDefaults and sets pError.
    static LocalAdNetworkConfig ParseConfig(const std::string& pJson, const LocalAdNetworkConfig& pDefaults,
                                            bool* pError = nullptr);

    /// Adds pHandler to the receivers of pEvent for ads of pFormat; receivers run in the order added.
    void Subscribe(LocalAdFormat pFormat, LocalAdEvent pEvent, Handler pHandler);
    /// Gives the network the account's SDK key (kept, never logged).
    void SetSdkKey(std::string pKey);
    /// Starts the network; loads asked before this fail.
    void Initialize();
    /// Whether Initialize ran.
    bool IsInitialized() const { return mInitialized; }
    /// Switches the network's own diagnostic lines.
    void SetVerboseLogging(bool pOn) { mVerbose = pOn; }
    /// Whether the network writes its own diagnostic lines.
    bool VerboseLogging() const { return mVerbose; }

    /// Asks for an ad of pFormat for pAdUnitId; Loaded or LoadFailed follows after the load delay.
    /// A request while one is under way for the same unit is ignored; a loaded unit reports Loaded again.
    void LoadAd(LocalAdFormat pFormat, const std::string& pAdUnitId);
    /// Whether an ad of pFormat is loaded for pAdUnitId and not yet shown.
    bool IsAdReady(LocalAdFormat pFormat, const std::string& pAdUnitId) const;
    /// Shows the loaded ad (consuming it): Displayed follows in the next step, or DisplayFailed when it
    /// was not loaded, another ad is on screen, or the display fails.
    void ShowAd(LocalAdFormat pFormat, const std::string& pAdUnitId);

    /// Whether an ad overlay is on screen.
    bool IsShowing() const { return mShow.has_value(); }
    /// Format of the ad on screen; only meaningful while IsShowing().
    LocalAdFormat ShowingFormat() const;
    /// Seconds left on the countdown of the ad on screen (0 when none).
    float CountdownRemaining() const;
    /// The overlay's close button: the ad is hidden in the next step; a rewarded ad closed before its
    /// countdown ended pays nothing.
    void Close();
    /// A tap on the ad on screen: Clicked follows in the next step.
    void Click();

    /// The settings in use.
    const LocalAdNetworkConfig& Config() const { return mConfig; }
    /// Replaces the settings (tests, tools).
    void SetConfig(const LocalAdNetworkConfig& pConfig);
    /// Decides every following load's fill (true: filled) instead of the fill rate; none: the rate again.
    void ForceFill(std::optional<bool> pFilled) { mForcedFill = pFilled; }
    /// Decides whether every following show fails to display; none: the display failure rate again.
    void ForceDisplayFailure(std::optional<bool> pFails) { mForcedDisplayFailure = pFails; }
    /// Load requests received for ads of pFormat since creation (ignored duplicates included).
    int LoadRequestCount(LocalAdFormat pFormat) const;

    /// Reads the settings file.
    void Awake() override;
    /// Advances loads and the overlay on unscaled time and delivers the due events.
    void Update() override;

private:
    enum class SlotState
    {
        Idle,
        Loading,
        Ready,
    };
    struct Slot
    {
        SlotState mState = SlotState::Idle;
        float mRemaining = 0.0f;
        long mOrder = 0; // request order, so that results due in one step keep it
    };
    struct Shown
    {
        LocalAdFormat mFormat = LocalAdFormat::Interstitial;
        std::string mAdUnitId;
        bool mDisplayReported = false;
        bool mCountdownEnded = false;
        bool mCloseRequested = false;
        float mCountdown = 0.0f;
        float mCloseTimer = 0.0f;
    };
    struct Pending
    {
        LocalAdFormat mFormat;
        LocalAdEvent mEvent;
        std::string mAdUnitId;
    };
    using SlotKey = std::pair<LocalAdFormat, std::string>;

    bool Draw(float pChance, const std::optional<bool>& pForced) const;
    void Deliver(const std::vector<Pending>& pEvents);
    void Trace(const char* pText) const;

    LocalAdNetworkConfig mConfig;
    std::map<std::pair<LocalAdFormat, LocalAdEvent>, std::vector<Handler>> mHandlers;
    std::map<SlotKey, Slot> mSlots;
    std::vector<Pending> mQueued; // delivered at the next step (failed shows, clicks)
    std::optional<Shown> mShow;
    std::optional<bool> mForcedFill;
    std::optional<bool> mForcedDisplayFailure;
    std::string mSdkKey;
    int mInterstitialLoads = 0;
    int mRewardedLoads = 0;
    long mNextOrder = 0;
    bool mInitialized = false;
    bool mVerbose = false;
};

} // namespace game
