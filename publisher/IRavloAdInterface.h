#pragma once
/// The ad network as the ad manager sees it; the mediation adapter implements it.

#include "publisher/RavloVideoStatus.h"

#include <functional>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class IRavloAdInterface
{
public:
    using LoadCallback = std::function<void(bool)>;
    using VideoShowCallback = std::function<void(RavloVideoStatus)>;
    using IntersitialShowCallback = std::function<void(RavloIntersitialStatus)>;

    virtual ~IRavloAdInterface() = default;

    /// Called once at ad start-up; connects to the network's reports and starts the SDK.
    virtual void Init() = 0;
    /// Asks for a banner; _callback later hears whether one loaded.
    virtual void LoadBanner(LoadCallback _callback) = 0;
    /// Asks for an interstitial; _callback later hears whether one loaded.
    virtual void LoadInterstitial(LoadCallback _callback) = 0;
    /// Asks for a rewarded video; _callback later hears whether one loaded.
    virtual void LoadVideo(LoadCallback _callback) = 0;
    /// Asks for a native ad; _callback later hears whether one loaded.
    virtual void LoadNative(LoadCallback _callback) = 0;
    /// Shows the loaded rewarded video; _callback hears every status of the show.
    virtual void ShowVideo(VideoShowCallback _callback) = 0;
    /// Shows the loaded interstitial; _callback hears every status of the show.
    virtual void ShowIntersitial(IntersitialShowCallback _callback) = 0;
    /// Shows the loaded banner.
    virtual void ShowBanner() = 0;
    /// Shows the loaded native ad in the given frame.
    virtual void ShowNative(float x, float y, float width, float height) = 0;
    /// Takes the banner off the screen; _clean also drops it.
    virtual void RemoveBanner(bool _clean) = 0;
    /// Takes the native ad off the screen; _isClean also drops it.
    virtual void RemoveNative(bool _isClean) = 0;
    /// Whether a rewarded video can be shown now.
    virtual bool IsReadyVideo() = 0;
    /// Whether an interstitial can be shown now.
    virtual bool IsReadyIntersitial() = 0;
    /// Whether a banner can be shown now.
    virtual bool IsReadyBanner() = 0;
    /// Whether a native ad can be shown now.
    virtual bool IsReadyNative() = 0;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
