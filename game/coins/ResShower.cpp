/*
 * Animates a change of the currency display: coin clones burst from a world position and fly to
 * the icon, a label pops up with the change, and the number counts towards its final value.
 * FlyCoins starts all three, and from then on they run as separate tweens that are kept in step
 * only by their time constants. Tween callbacks reach their objects through handles, because a
 * coin, a label or this component may be destroyed before its tween ends. A separate shake marks a
 * lack of coins.
 */
#include "game/coins/ResShower.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/RectTransformUtility.h"
#include "engine/uikit/UiTweens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace game
{

using namespace engine;

namespace
{

/// How far a punch is out at normalised time pT: pIterations half swings that die out linearly, the back
/// swings scaled by pElasticity; 0 at both ends.
float PunchCurve(float pT, int pIterations, float pElasticity)
{
    // With 3 iterations, halfway through the sine is -1 and the fade factor 0.5, so at elasticity
    // 1 the result is -0.5.
    const float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(pIterations) * pT);
    return (1.0f - pT) * (swing < 0.0f ? swing * pElasticity : swing);
}

/// Half swings of a punch: pVibrato per second, at least 2.
int PunchIterations(int pVibrato, float pDuration)
{
    // The cast drops the fraction: 10 per second gives 5 half swings over 0.5 s and 3 over 0.3 s.
    // The minimum of 2 keeps one swing out and one back in a very short punch.
    return std::max(2, static_cast<int>(static_cast<float>(pVibrato) * pDuration));
}

/// A progress tween 0..1 of pTarget over pDuration, linear, that hands every progress to pApply.
TweenHandle Progress(const Object& pTarget, std::function<void(float)> pApply, float pDuration)
{
    // Getter and setter share this value, which lives as long as the callbacks that hold it.
    auto progress = std::make_shared<float>(0.0f);
    return Tweens::To(
               pTarget, [progress] { return *progress; },
               [progress, apply = std::move(pApply)](float pValue)
               {
                   *progress = pValue;
                   apply(pValue);
               },
               1.0f, pDuration)
        .SetEase(Ease::Linear);
}

/// pRect's anchored position from where it is to pEnd in one jump of height pPower.
TweenHandle JumpAnchorPos(RectTransform& pRect, Vector2 pEnd, float pPower, float pDuration)
{
    // The start is captured here, at the call, so the path does not depend on later changes of the
    // position. The height term is a parabola that is 0 at both ends and equals pPower halfway (4
    // * 0.5 * 0.5 = 1), so the jump lands exactly on pEnd.
    const Handle<RectTransform> rect(pRect);
    const Vector2 start = pRect.mAnchoredPosition;
    return Progress(
        pRect,
        [rect, start, pEnd, pPower](float pT)
        {
            if (RectTransform* r = rect.Get())
            {
                r->mAnchoredPosition =
                    start + (pEnd - start) * pT + Vector2(0.0f, pPower * 4.0f * pT * (1.0f - pT));
            }
        },
        pDuration);
}

/// pRect's anchored y to pEndY.
TweenHandle AnchorPosY(RectTransform& pRect, float pEndY, float pDuration)
{
    // Only y is written, so x keeps whatever value it has.
    const Handle<RectTransform> rect(pRect);
    return Tweens::To(
        pRect, [rect] { return rect ? rect->mAnchoredPosition.y : 0.0f; },
        [rect](float pValue)
        {
            if (RectTransform* r = rect.Get())
            {
                r->mAnchoredPosition.y = pValue;
            }
        },
        pEndY, pDuration);
}

} // namespace

void ResShower::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mTplCurrency", mTplCurrency);
    pVisitor.Field("mRctCurrencyIcon", mRctCurrencyIcon);
    pVisitor.Field("mTxtCurrency", mTxtCurrency);
    pVisitor.Field("mTxtCurrencyChange", mTxtCurrencyChange);
    pVisitor.Field("mMainCam", mMainCam);
    pVisitor.Field("mUICam", mUICam);
}

void ResShower::SetCamera(Camera* pMainCam, Camera* pUICam)
{
    mMainCam = Handle<Camera>(pMainCam);
    mUICam = Handle<Camera>(pUICam);
}

void ResShower::FlyCoins(Vector3 pWorldPos, int pFlyCount, int pCoinCount, int pFinalCount)
{
    // The last count step writes this total instead of a sum, so rounding in the steps before it
    // cannot leave a wrong number.
    mFinalCount = pFinalCount;
    for (int i = 0; i < pFlyCount; ++i)
    {
        FlyOneCoin(pWorldPos, static_cast<float>(i) * kFlyDelta);
    }
    PopCoinChange(pCoinCount);
    StartCount(kFlyDelta, pFlyCount, pCoinCount);
}

void ResShower::FlyOneCoin(Vector3 pWorldPos, float pDelay)
{
    RectTransform* icon = mRctCurrencyIcon.Get();
    const GameObject* tpl = mTplCurrency.Get();
    if (icon == nullptr || tpl == nullptr)
    {
        return;
    }
    // The clone becomes a child of the icon, so its start is worked out in the icon's own space
    // and the flight home simply ends at anchored position zero.
    const Vector2 at = GetLocalPosInRect(pWorldPos, *icon, mMainCam.Get(), mUICam.Get());
    GameObject* coin = Instantiate(*tpl, &icon->GetTransform(), false);
    coin->SetActive(true);
    coin->GetTransform().SetLocalScale(Vector3(1.0f));
    RectTransform* rect = coin->GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        Object::Destroy(coin);
        return;
    }
    rect->mAnchoredPosition = at;
    // Cosmetic scatter: drawn from the services stream, so it never changes a match.
    const Vector2 offset(ServiceRandom::Range(-150.0f, 150.0f), ServiceRandom::Range(-120.0f, -80.0f));
    constexpr float kLeg = 0.5f;
    JumpAnchorPos(*rect, at + offset, 300.0f, kLeg);
    const Handle<GameObject> clone(coin);
    // Both legs write the anchored position, so the second waits for the first to finish. All
    // coins burst out together but leave one by one: with no delay a coin sets off at 0.5 s and
    // lands at 1.0 s, and each later coin follows kFlyDelta behind the one before.
    UiTweens::AnchorPos(*rect, Vector2(0.0f), kLeg)
        .SetEase(Ease::Linear)
        .SetDelay(pDelay + kLeg)
        .OnComplete(
            [clone]
            {
                if (GameObject* landed = clone.Get())
                {
                    Object::Destroy(landed);
                }
            });
}

void ResShower::PopCoinChange(int pChangedNum)
{
    Text* label = mTxtCurrencyChange.Get();
    if (label == nullptr)
    {
        return;
    }
    // A negative number brings its own minus sign, so only zero and gains need the prefix.
    label->mText = pChangedNum >= 0 ? "+" + std::to_string(pChangedNum) : std::to_string(pChangedNum);
    label->mColor = pChangedNum > 0 ? kGainColor : kLossColor;
    label->SetAlpha(0.0f);
    RectTransform* rect = label->GetRectTransform();
    if (rect != nullptr)
    {
        rect->mAnchoredPosition = kLabelRest;
        // A pop still running from an earlier change would fight the new one over the same y, so
        // it is stopped first. The move takes 0.3 s, holds 0.8 s and returns in 0.3 s; the fade
        // below uses the same times and must change with it.
        mPopTweenSequence.Kill();
        Tweens::Kill(*rect);
        mPopTweenSequence = Tweens::CreateSequence();
        mPopTweenSequence.Append(AnchorPosY(*rect, -100.0f, 0.3f).SetEase(Ease::OutBounce))
            .AppendInterval(0.8f)
            .Append(AnchorPosY(*rect, kLabelRest.y, 0.3f).SetEase(Ease::InBounce));
    }
    // Kept outside the rect check, so a label without a rect still fades in and out.
    mFadeTweenSequence.Kill();
    Tweens::Kill(*label);
    mFadeTweenSequence = Tweens::CreateSequence();
    mFadeTweenSequence.Append(UiTweens::Fade(*label, 1.0f, 0.3f))
        .AppendInterval(0.8f)
        .Append(UiTweens::Fade(*label, 0.0f, 0.3f));
}

void ResShower::RefreshCoins(int pAddCount)
{
    Text* number = mTxtCurrency.Get();
    if (number == nullptr)
    {
        return;
    }
    int shown = 0;
    const std::string& text = number->mText;
    // Reads the leading digits of the label itself. Text that does not start with a number leaves
    // shown at 0, and the count then goes on from there.
    std::from_chars(text.data(), text.data() + text.size(), shown);
    SetNumber(shown + pAddCount);
}

void ResShower::RefreshCoinsWithoutAni()
{
    SetNumber(mFinalCount);
}

void ResShower::PunchIcon(RectTransform& pRect)
{
    Transform& t = pRect.GetTransform();
    // Back to rest size before the new punch, so quick repeats do not build on a half-finished
    // scale.
    t.SetLocalScale(Vector3(1.0f));
    Tweens::Kill(pRect);
    Tweens::Kill(t);
    constexpr float kDuration = 0.3f;
    const int iterations = PunchIterations(10, kDuration);
    const Handle<Transform> target(t);
    Progress(
        pRect,
        [target, iterations](float pT)
        {
            if (Transform* scaled = target.Get())
            {
                // With 3 half swings the scale is 2.0 a sixth of the way in, 0.4 halfway and
                // exactly 1 at the end.
                scaled->SetLocalScale(Vector3(1.0f + 1.2f * PunchCurve(pT, iterations, 1.0f)));
            }
        },
        kDuration);
}

void ResShower::ShowNotEnoughCoin()
{
    Text* number = mTxtCurrency.Get();
    if (number == nullptr)
    {
        return;
    }
    RectTransform* rect = number->GetRectTransform();
    number->mColor = Color::White();
    if (rect != nullptr)
    {
        rect->mAnchoredPosition = kLabelRest;
    }
    number->mColor = kLossColor;
    if (rect == nullptr)
    {
        return;
    }
    Tweens::Kill(*rect);
    constexpr float kDuration = 0.5f;
    const int iterations = PunchIterations(10, kDuration);
    const Handle<RectTransform> shaken(rect);
    const Handle<Text> text(number);
    Progress(
        *rect,
        [shaken, iterations](float pT)
        {
            if (RectTransform* r = shaken.Get())
            {
                // Measured from the fixed rest position, not the current one, so repeated shakes
                // cannot drift. With 5 half swings the offset a tenth of the way in is 15 * 0.9 =
                // 13.5.
                r->mAnchoredPosition = kLabelRest + Vector2(0.0f, 15.0f * PunchCurve(pT, iterations, 1.0f));
            }
        },
        kDuration)
        .OnComplete(
            [shaken, text]
            {
                if (Text* t = text.Get())
                {
                    t->mColor = Color::White();
                }
                if (RectTransform* r = shaken.Get())
                {
                    r->mAnchoredPosition = kLabelRest;
                }
            });
}

Vector2 ResShower::GetLocalPosInRect(Vector3 pWorldPos, const RectTransform& pRect, const Camera* pMainCam,
                                     const Camera* pUICam)
{
    // Two cameras take part: the main camera projects the world point to the screen, and the UI
    // camera brings that screen point into the rect. If the second step fails, zero is returned,
    // and the coin starts at the icon.
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(pMainCam, pWorldPos);
    Vector2 local(0.0f);
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(pRect, screen, pUICam, local))
    {
        return Vector2(0.0f);
    }
    return local;
}

void ResShower::StartCount(float pFlyDelta, int pFlyCount, int pCoinCount)
{
    if (pFlyCount <= 0)
    {
        return;
    }
    // Whole coins per step: 10 coins over 4 flights give 2, so three steps add 6 and the last one
    // jumps to the final count. The early return above keeps a zero count out of this division.
    const int perFly = pCoinCount > pFlyCount ? pCoinCount / pFlyCount : 1;
    const Handle<ResShower> self(this);
    Sequence count = Tweens::CreateSequence();
    count.AppendInterval(kCountWait);
    for (int i = 0; i < pFlyCount; ++i)
    {
        const bool last = i == pFlyCount - 1;
        count.AppendCallback(
            [self, perFly, last]
            {
                if (ResShower* shower = self.Get())
                {
                    if (last)
                    {
                        shower->RefreshCoinsWithoutAni();
                    }
                    else
                    {
                        shower->RefreshCoins(perFly);
                    }
                }
            });
        // The same spacing as the coins' departures, so the steps follow one another at the pace
        // of the landings.
        count.AppendInterval(pFlyDelta);
    }
    // The count goes with this component.
    TweenHandle handle = count.Handle();
    handle.SetTarget(*this);
}

void ResShower::SetNumber(int pNumber)
{
    if (Text* number = mTxtCurrency.Get())
    {
        number->mText = std::to_string(pNumber);
    }
}

} // namespace game
