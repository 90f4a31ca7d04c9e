/*
 * Simulates loading and showing ads as a small state machine stepped by Update. LoadAd, ShowAd,
 * Close and Click only change a slot or the current show, or put an event in mQueued; they call no
 * receiver. Update then gathers queued events, finished loads and overlay events, in that order,
 * and Deliver hands them to the subscribed handlers. A slot goes from Idle to Loading, then to
 * Ready or back to Idle, and ShowAd takes a Ready slot back to Idle. Settings come from Awake or
 * SetConfig.
 */
#include "publisher/backends/LocalAdNetwork.h"

#include "engine/core/SingleInstance.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game
{

using namespace engine;

namespace
{

constexpr const char* kFile = "ad_network.json";
constexpr std::size_t kLoggedValueLength = 40;

// Keeps warnings short: a value whose JSON text is longer than 40 characters is logged as its
// first 40 and three dots.
std::string LoggedValue(const nlohmann::json& pValue)
{
    // ASCII-only text, so the cut never splits a character.
    std::string text = pValue.dump(-1, ' ', true);
    if (text.size() > kLoggedValueLength)
    {
        text = text.substr(0, kLoggedValueLength) + "...";
    }
    return text;
}

// A bad member keeps a usable value (its default, or the nearest bound) and says which one.
void ReadNumber(const nlohmann::json& pObject, const char* pName, float& pTarget, double pMin, double pMax)
{
    const auto it = pObject.find(pName);
    if (it == pObject.end())
    {
        return;
    }
    if (!it->is_number())
    {
        Debug::LogWarning("[LocalAdNetwork] {}: \"{}\" is not a number: {}; using {}", kFile, pName,
                          LoggedValue(*it), pTarget);
        return;
    }
    const double value = it->get<double>();
    if (value >= pMin && value <= pMax)
    {
        pTarget = static_cast<float>(value);
        return;
    }
    // The value is outside the range here, so it is either below pMin or above pMax. A fill_rate
    // of 1.5 becomes 1, and one of -0.2 becomes 0.
    pTarget = static_cast<float>(value < pMin ? pMin : pMax);
    Debug::LogWarning("[LocalAdNetwork] {}: \"{}\" is {}, outside {} to {}; using {}", kFile, pName,
                      LoggedValue(*it), pMin, pMax, pTarget);
}

} // namespace

LocalAdNetwork& LocalAdNetwork::Instance()
{
    return FindOrCreatePersistent<LocalAdNetwork>("LocalAdNetwork");
}

bool LocalAdNetwork::HasInstance()
{
    return InstanceSlot<LocalAdNetwork>::Peek() != nullptr ||
           FindObjectOfType<LocalAdNetwork>(true) != nullptr;
}

LocalAdNetworkConfig LocalAdNetwork::ParseConfig(const std::string& pJson,
                                                 const LocalAdNetworkConfig& pDefaults, bool* pError)
{
    LocalAdNetworkConfig config = pDefaults;
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing. Valid JSON
    // that is not an object, such as a bare number, is refused the same way.
    const nlohmann::json parsed = nlohmann::json::parse(pJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        if (pError != nullptr)
        {
            *pError = true;
        }
        return config;
    }
    constexpr double unbounded = 1.0e9;
    const std::array<const char*, 5> known = {"load_delay_seconds", "fill_rate", "ad_length_seconds",
                                              "display_failure_rate", "auto_close_seconds"};
    ReadNumber(parsed, known[0], config.mLoadDelaySeconds, 0.0, unbounded);
    ReadNumber(parsed, known[1], config.mFillRate, 0.0, 1.0);
    ReadNumber(parsed, known[2], config.mAdLengthSeconds, 0.0, unbounded);
    ReadNumber(parsed, known[3], config.mDisplayFailureRate, 0.0, 1.0);
    // Negative values must pass, since they mean that the ad stays until Close.
    ReadNumber(parsed, known[4], config.mAutoCloseSeconds, -unbounded, unbounded);
    for (const auto& [name, value] : parsed.items())
    {
        // A misspelt member would otherwise leave its setting at the default without a word.
        if (std::find(known.begin(), known.end(), name) == known.end())
        {
            Debug::LogWarning("[LocalAdNetwork] {}: unknown member {} ignored", kFile,
                              LoggedValue(nlohmann::json(name)));
        }
    }
    if (pError != nullptr)
    {
        *pError = false;
    }
    return config;
}

void LocalAdNetwork::Awake()
{
    const std::string& dataDir = Engine::Get().DataDirectory();
    // Without a data folder there is no file to look for, so the defaults of mConfig stay.
    if (dataDir.empty())
    {
        return;
    }
    const std::filesystem::path path = std::filesystem::path(dataDir) / "ad_network.json";
    std::error_code error;
    if (!std::filesystem::exists(path, error))
    {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bool failed = false;
    mConfig = ParseConfig(text.str(), LocalAdNetworkConfig{}, &failed);
    if (failed)
    {
        Debug::LogWarning("[LocalAdNetwork] ad_network.json does not parse; the default settings apply.");
    }
}

void LocalAdNetwork::Subscribe(LocalAdFormat pFormat, LocalAdEvent pEvent, Handler pHandler)
{
    if (pHandler)
    {
        mHandlers[{pFormat, pEvent}].push_back(std::move(pHandler));
    }
}

void LocalAdNetwork::SetSdkKey(std::string pKey)
{
    mSdkKey = std::move(pKey);
}

void LocalAdNetwork::Initialize()
{
    mInitialized = true;
    Trace("[LocalAdNetwork] initialized.");
}

void LocalAdNetwork::LoadAd(LocalAdFormat pFormat, const std::string& pAdUnitId)
{
    // Counted before any check, so requests made before initialization or during a running load
    // are included.
    ++(pFormat == LocalAdFormat::Interstitial ? mInterstitialLoads : mRewardedLoads);
    if (!mInitialized)
    {
        Trace("[LocalAdNetwork] load asked before initialization.");
        // No slot is touched, so the same unit can start a normal load once Initialize has run.
        mQueued.push_back({pFormat, LocalAdEvent::LoadFailed, pAdUnitId});
        return;
    }
    // A unit asked for the first time gets a new slot here, which starts Idle.
    Slot& slot = mSlots[{pFormat, pAdUnitId}];
    switch (slot.mState)
    {
    case SlotState::Loading:
        Trace("[LocalAdNetwork] load already under way.");
        return;
    case SlotState::Ready:
        // The ad already held is kept; no new load starts and the fill chance is not drawn again.
        mQueued.push_back({pFormat, LocalAdEvent::Loaded, pAdUnitId});
        return;
    case SlotState::Idle:
        slot.mState = SlotState::Loading;
        slot.mRemaining = mConfig.mLoadDelaySeconds;
        // mSlots is sorted by format and unit id, so the order of requests has to be stored with
        // the slot.
        slot.mOrder = mNextOrder++;
        Trace(pFormat == LocalAdFormat::Interstitial ? "[LocalAdNetwork] loading interstitial."
                                                     : "[LocalAdNetwork] loading rewarded.");
        return;
    }
}

bool LocalAdNetwork::IsAdReady(LocalAdFormat pFormat, const std::string& pAdUnitId) const
{
    const auto it = mSlots.find({pFormat, pAdUnitId});
    return it != mSlots.end() && it->second.mState == SlotState::Ready;
}

void LocalAdNetwork::ShowAd(LocalAdFormat pFormat, const std::string& pAdUnitId)
{
    const auto it = mSlots.find({pFormat, pAdUnitId});
    const bool ready = it != mSlots.end() && it->second.mState == SlotState::Ready;
    // A refusal because another ad is on screen leaves this unit's slot Ready, so the loaded ad
    // can still be shown later.
    if (!ready || mShow.has_value())
    {
        Trace("[LocalAdNetwork] show refused: nothing loaded or an ad is on screen.");
        mQueued.push_back({pFormat, LocalAdEvent::DisplayFailed, pAdUnitId});
        return;
    }
    // The ad is used up before the failure draw, so a failed display also costs it and the unit
    // must be loaded again.
    it->second.mState = SlotState::Idle;
    if (Draw(mConfig.mDisplayFailureRate, mForcedDisplayFailure))
    {
        Trace("[LocalAdNetwork] display failed.");
        mQueued.push_back({pFormat, LocalAdEvent::DisplayFailed, pAdUnitId});
        return;
    }
    Shown shown;
    shown.mFormat = pFormat;
    shown.mAdUnitId = pAdUnitId;
    shown.mCountdown = mConfig.mAdLengthSeconds;
    // From here IsShowing is true, though Displayed is reported by the next Update.
    mShow = std::move(shown);
}

LocalAdFormat LocalAdNetwork::ShowingFormat() const
{
    return mShow.has_value() ? mShow->mFormat : LocalAdFormat::Interstitial;
}

float LocalAdNetwork::CountdownRemaining() const
{
    return mShow.has_value() ? std::max(mShow->mCountdown, 0.0f) : 0.0f;
}

void LocalAdNetwork::Close()
{
    if (mShow.has_value())
    {
        // Only a request; Update does the closing. If it comes before Displayed was reported, the
        // next Update reports Displayed and Hidden together, so receivers still get both in order.
        mShow->mCloseRequested = true;
    }
}

void LocalAdNetwork::Click()
{
    // A tap before the ad was reported as displayed is dropped, so Clicked cannot come ahead of
    // Displayed.
    if (mShow.has_value() && mShow->mDisplayReported)
    {
        mQueued.push_back({mShow->mFormat, LocalAdEvent::Clicked, mShow->mAdUnitId});
    }
}

void LocalAdNetwork::SetConfig(const LocalAdNetworkConfig& pConfig)
{
    mConfig = pConfig;
}

int LocalAdNetwork::LoadRequestCount(LocalAdFormat pFormat) const
{
    return pFormat == LocalAdFormat::Interstitial ? mInterstitialLoads : mRewardedLoads;
}

// A forced answer wins over the chance. Chances of 0 and 1 are decided without taking a random
// number, so they do not shift the random sequence; 0.25 succeeds when the drawn value is below
// 0.25.
bool LocalAdNetwork::Draw(float pChance, const std::optional<bool>& pForced) const
{
    if (pForced.has_value())
    {
        return *pForced;
    }
    if (pChance <= 0.0f)
    {
        return false;
    }
    if (pChance >= 1.0f)
    {
        return true;
    }
    return ServiceRandom::Value() < pChance;
}

void LocalAdNetwork::Update()
{
    const float step = Time::UnscaledDeltaTime();
    // Every state change of this step is made before any receiver runs, so that receivers asking for
    // new loads or shows see the network as the events describe it.
    std::vector<Pending> due = std::move(mQueued);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Events that
    // receivers queue during Deliver then wait for the next Update.
    mQueued.clear();

    std::vector<std::pair<long, Pending>> finished;
    for (auto& [key, slot] : mSlots)
    {
        if (slot.mState != SlotState::Loading)
        {
            continue;
        }
        // With a delay of 0.5 and steps of 0.2 the rest goes 0.3, 0.1, -0.1, so the load ends in
        // the third Update. A delay of 0 still ends in an Update, not inside LoadAd.
        slot.mRemaining -= step;
        if (slot.mRemaining > 0.0f)
        {
            continue;
        }
        const bool filled = Draw(mConfig.mFillRate, mForcedFill);
        slot.mState = filled ? SlotState::Ready : SlotState::Idle;
        Trace(filled ? "[LocalAdNetwork] load filled." : "[LocalAdNetwork] no fill.");
        finished.push_back(
            {slot.mOrder, {key.first, filled ? LocalAdEvent::Loaded : LocalAdEvent::LoadFailed, key.second}});
    }
    // Puts results that fall due together back in request order. Each started load has its own
    // number, so there are no ties.
    std::sort(finished.begin(), finished.end(),
              [](const auto& pA, const auto& pB) { return pA.first < pB.first; });
    for (auto& entry : finished)
    {
        due.push_back(std::move(entry.second));
    }

    if (mShow.has_value())
    {
        Shown& shown = *mShow;
        // The step that reports Displayed takes nothing off the countdown, so the ad gets its full
        // length from the next step on.
        if (!shown.mDisplayReported)
        {
            shown.mDisplayReported = true;
            Trace(shown.mFormat == LocalAdFormat::Interstitial ? "[LocalAdNetwork] interstitial on screen."
                                                               : "[LocalAdNetwork] rewarded on screen.");
            due.push_back({shown.mFormat, LocalAdEvent::Displayed, shown.mAdUnitId});
        }
        else if (!shown.mCountdownEnded)
        {
            shown.mCountdown -= step;
        }
        // Not tied to the branch above, so an ad of length 0 can be displayed and finished in one
        // step. A close request pending in the step where the countdown runs out wins, and no
        // reward is paid.
        if (shown.mDisplayReported && !shown.mCountdownEnded && shown.mCountdown <= 0.0f &&
            !shown.mCloseRequested)
        {
            shown.mCountdownEnded = true;
            // With a setting of 0 the test below is true at once, so Hidden follows RewardReceived
            // in the same step. With 2, the timer starts to run down in the next step.
            shown.mCloseTimer = mConfig.mAutoCloseSeconds;
            if (shown.mFormat == LocalAdFormat::Rewarded)
            {
                due.push_back({shown.mFormat, LocalAdEvent::RewardReceived, shown.mAdUnitId});
            }
        }
        else if (shown.mCountdownEnded && shown.mCloseTimer >= 0.0f)
        {
            shown.mCloseTimer -= step;
        }
        // The setting is tested as well as the timer, because a negative setting also makes the
        // timer negative and would otherwise close the ad at once.
        const bool closesItself =
            shown.mCountdownEnded && mConfig.mAutoCloseSeconds >= 0.0f && shown.mCloseTimer <= 0.0f;
        if (shown.mDisplayReported && (shown.mCloseRequested || closesItself))
        {
            Trace("[LocalAdNetwork] ad closed.");
            due.push_back({shown.mFormat, LocalAdEvent::Hidden, shown.mAdUnitId});
            // Cleared before Deliver runs, so a receiver of Hidden can show the next ad right
            // away. The event above holds its own copy of the unit id.
            mShow.reset();
        }
    }
    Deliver(due);
}

void LocalAdNetwork::Deliver(const std::vector<Pending>& pEvents)
{
    for (const Pending& event : pEvents)
    {
        const auto it = mHandlers.find({event.mFormat, event.mEvent});
        // An event without receivers is dropped, not kept for a later subscriber.
        if (it == mHandlers.end())
        {
            continue;
        }
        // A receiver may subscribe more receivers; they hear later events only.
        const std::vector<Handler> receivers = it->second;
        for (const Handler& receiver : receivers)
        {
            receiver(event.mAdUnitId);
        }
    }
}

void LocalAdNetwork::Trace(const char* pText) const
{
    if (mVerbose)
    {
        Debug::Log(pText);
    }
}

} // namespace game
