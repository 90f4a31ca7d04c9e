/*
 * Flies a pool of coin images along a curve from one screen point to another and reports the last
 * landing. Fly turns both points into this object's local space, tops up the pool and resets the
 * clock; Update then derives each coin's place from that one clock, so coins carry no state of
 * their own. The landing callback is held in a member and emptied as it runs, so it runs at most
 * once.
 */
#include "ui/effects/CoinFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/RectTransformUtility.h"

#include <string>
#include <utility>

namespace game
{

using namespace engine;

void CoinFlight::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mCount", mCount);
    pVisitor.Field("mDelay", mDelay);
    pVisitor.Field("mStagger", mStagger);
    pVisitor.Field("mFlightSeconds", mFlightSeconds);
    pVisitor.Field("mCoinSize", mCoinSize);
}

bool CoinFlight::ToLocal(Vector2 pScreen, Vector2& pLocal) const
{
    const auto* area = GetComponent<RectTransform>();
    return area != nullptr &&
           RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, pScreen, nullptr, pLocal);
}

void CoinFlight::Fly(Vector2 pFrom, Vector2 pTo, std::function<void()> pDelLanded)
{
    mDelLanded = std::move(pDelLanded);
    // The first failed test ends the chain: with no coins to fly, or a point that has no local
    // position, the callback runs at once, so a caller waiting on it still goes on.
    if (mCount <= 0 || !ToLocal(pFrom, mFrom) || !ToLocal(pTo, mTo))
    {
        mFlying = false;
        if (auto landed = std::exchange(mDelLanded, nullptr))
        {
            landed();
        }
        return;
    }
    // The pool only grows: later flights reuse the coins, which wait inactive until Update finds
    // them in the air.
    while (static_cast<int>(mCoins.size()) < mCount)
    {
        GameObject* object = GameObject::Create("Coin" + std::to_string(mCoins.size()), GetTransform());
        object->SetLayer(GetGameObject().Layer());
        object->AddComponent<RectTransform>()->mSizeDelta = Vector2(mCoinSize);
        Image* image = object->AddComponent<Image>();
        image->mSprite = "UIs/UISprites/Coin";
        image->mRaycastTarget = false;
        object->SetActive(false);
        mCoins.emplace_back(image);
    }
    mElapsed = 0.0f;
    mFlying = true;
}

std::vector<Vector2> CoinFlight::CoinsInAir() const
{
    std::vector<Vector2> centres;
    for (const Handle<Image>& coin : mCoins)
    {
        if (const Image* image = coin.Get(); image != nullptr && image->GetGameObject().ActiveSelf())
        {
            centres.push_back(image->GetComponent<RectTransform>()->ScreenRect().Center());
        }
    }
    return centres;
}

void CoinFlight::Update()
{
    if (!mFlying)
    {
        return;
    }
    mElapsed += Time::UnscaledDeltaTime();
    // The arc bows up and toward the side the coins come from, as a thrown coin would.
    const Vector2 control = (mFrom + mTo) * 0.5f + Vector2((mFrom.x - mTo.x) * 0.35f, 260.0f);
    // Starts true and is cleared by a coin that has not finished. A coin whose image is gone is
    // skipped without clearing it, so it cannot hold up the landing.
    bool landedAll = true;
    for (std::size_t i = 0; i < mCoins.size() && static_cast<int>(i) < mCount; ++i)
    {
        Image* image = mCoins[i].Get();
        if (image == nullptr)
        {
            continue;
        }
        // With the default fields coin 7 leaves at 0.35 + 7 * 0.07 = 0.84 s and lands at 1.59 s,
        // which ends the flight.
        const float start = mDelay + mStagger * static_cast<float>(i);
        const float t = (mElapsed - start) / mFlightSeconds;
        const bool inAir = t >= 0.0f && t < 1.0f;
        landedAll = landedAll && t >= 1.0f;
        image->GetGameObject().SetActive(inAir);
        if (!inAir)
        {
            continue;
        }
        // Ease in and out along a quadratic arc; the coin shrinks a little as it reaches the counter.
        const float s = t * t * (3.0f - 2.0f * t);
        const Vector2 point = (1.0f - s) * (1.0f - s) * mFrom + 2.0f * (1.0f - s) * s * control + s * s * mTo;
        auto* rect = image->GetComponent<RectTransform>();
        rect->mAnchoredPosition = point;
        rect->mSizeDelta = Vector2(mCoinSize * (1.0f - 0.3f * s));
    }
    if (landedAll)
    {
        // Both members are cleared before the call, so a callback that starts a new flight does
        // not have it wiped afterwards.
        mFlying = false;
        if (auto landed = std::exchange(mDelLanded, nullptr))
        {
            landed();
        }
    }
}

} // namespace game
