#pragma once
/// LocalAdOverlay: the local ad network's full-screen ad in the window. While an ad is on screen it covers
/// everything (and takes every touch), shows what kind of ad it is and its countdown, and shows a close
/// button once the countdown is over; the button closes the ad through the network. Headless runs have
/// no overlay: their ads close by themselves or through LocalAdNetwork::Close.
///
/// Install() puts the overlay (the prefab "UIs/Ads/LocalAdOverlay") under the network's object, which
/// survives scene loads, so one overlay serves every scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Text.h"

namespace game
{

class LocalAdOverlay : public engine::Component
{
    ENGINE_COMPONENT(LocalAdOverlay)
public:
    /// Resource path of the overlay prefab.
    static constexpr const char* kPrefab = "UIs/Ads/LocalAdOverlay";

    /// Called once by a windowed program after the engine started: makes the overlay under the network's
    /// object (once; later calls return the same one). With pPlayerCloses an ad stays on screen after its
    /// countdown until its close button is pressed, as on a phone, whatever "auto_close_seconds" says
    /// (that setting is for runs without a player). Null, with one error line, when the prefab is missing.
    static LocalAdOverlay* Install(bool pPlayerCloses);

    /// Called by prefab loading and cloning; lists the parts below.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Wires the close button.
    void Awake() override;
    /// Follows the network: shown while an ad is on screen, with its kind, countdown and close button.
    void Update() override;

    /// The covering part, active while an ad is on screen.
    engine::Handle<engine::GameObject> mCover;
    /// Title of an interstitial ad.
    engine::Handle<engine::GameObject> mTitleInterstitial;
    /// Title of a rewarded video.
    engine::Handle<engine::GameObject> mTitleRewarded;
    /// Whole seconds left on the countdown.
    engine::Handle<engine::Text> mTxtCountdown;
    /// Closes the ad; shown once the countdown is over.
    engine::Handle<engine::Button> mBtnClose;

private:
    void OnClickClose();
};

} // namespace game
