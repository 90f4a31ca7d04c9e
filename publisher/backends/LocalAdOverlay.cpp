/*
 * Draws the ad that LocalAdNetwork is showing and passes the player's close press back to it.
 * Install puts one copy of the prefab under the network's object; from then on Update polls the
 * network and sets the cover, titles, countdown and button from its answers. The overlay keeps no
 * ad state of its own, so the network alone decides when an ad ends.
 */
#include "publisher/backends/LocalAdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "publisher/backends/LocalAdNetwork.h"

#include <cmath>
#include <string>

namespace game
{

using namespace engine;

LocalAdOverlay* LocalAdOverlay::Install(bool pPlayerCloses)
{
    LocalAdNetwork& network = LocalAdNetwork::Instance();
    if (pPlayerCloses)
    {
        // Runs before the search for an existing overlay, so a repeated call can still switch
        // automatic closing off; a later call with false does not switch it back on.
        LocalAdNetworkConfig config = network.Config();
        config.mAutoCloseSeconds = -1.0f;
        network.SetConfig(config);
    }
    if (LocalAdOverlay* existing = network.GetGameObject().GetComponentInChildren<LocalAdOverlay>(true))
    {
        return existing;
    }
    const Handle<GameObject> prefab = Resources::Load<GameObject>(kPrefab);
    if (!prefab)
    {
        Debug::LogError("No ad overlay \"{}\": ads on screen will not be drawn.", kPrefab);
        return nullptr;
    }
    GameObject* overlay = Instantiate(*prefab, &network.GetTransform());
    return overlay != nullptr ? overlay->GetComponent<LocalAdOverlay>() : nullptr;
}

void LocalAdOverlay::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mCover", mCover);
    pVisitor.Field("mTitleInterstitial", mTitleInterstitial);
    pVisitor.Field("mTitleRewarded", mTitleRewarded);
    pVisitor.Field("mTxtCountdown", mTxtCountdown);
    pVisitor.Field("mBtnClose", mBtnClose);
}

void LocalAdOverlay::Awake()
{
    if (Button* close = mBtnClose.Get())
    {
        // The listener holds a handle and tests it, so a press after the overlay is gone does
        // nothing.
        const Handle<LocalAdOverlay> self(this);
        close->mOnClick.AddListener(
            [self]
            {
                if (self)
                {
                    self->OnClickClose();
                }
            });
    }
}

void LocalAdOverlay::Update()
{
    // HasInstance comes first because Instance would create a network just to be asked.
    const bool showing = LocalAdNetwork::HasInstance() && LocalAdNetwork::Instance().IsShowing();
    if (GameObject* cover = mCover.Get(); cover != nullptr && cover->ActiveSelf() != showing)
    {
        cover->SetActive(showing);
    }
    if (!showing)
    {
        return;
    }
    const LocalAdNetwork& network = LocalAdNetwork::Instance();
    const bool rewarded = network.ShowingFormat() == LocalAdFormat::Rewarded;
    if (GameObject* title = mTitleInterstitial.Get())
    {
        title->SetActive(!rewarded);
    }
    if (GameObject* title = mTitleRewarded.Get())
    {
        title->SetActive(rewarded);
    }
    const float left = network.CountdownRemaining();
    if (Text* countdown = mTxtCountdown.Get())
    {
        countdown->GetGameObject().SetActive(left > 0.0f);
        // Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1; at 0 the text is hidden.
        countdown->mText = std::to_string(static_cast<int>(std::ceil(left)));
    }
    if (Button* close = mBtnClose.Get())
    {
        close->GetGameObject().SetActive(left <= 0.0f);
    }
}

void LocalAdOverlay::OnClickClose()
{
    if (LocalAdNetwork::HasInstance() && LocalAdNetwork::Instance().IsShowing())
    {
        LocalAdNetwork::Instance().Close();
    }
}

} // namespace game
