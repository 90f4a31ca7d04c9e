#include "engine/uikit/UiTweens.h"

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"

namespace engine
{

// The accessors hold handles: a tween never touches an element that is gone.

TweenHandle UiTweens::Color(Graphic& pGraphic, engine::Color pEnd, float pDuration)
{
    const Handle<Graphic> target(pGraphic);
    return Tweens::To(
        pGraphic, [target] { return target ? target->mColor : engine::Color{}; },
        [target](engine::Color pValue)
        {
            if (Graphic* g = target.Get())
            {
                g->mColor = pValue;
            }
        },
        pEnd, pDuration);
}

TweenHandle UiTweens::Fade(Graphic& pGraphic, float pAlpha, float pDuration)
{
    const Handle<Graphic> target(pGraphic);
    return Tweens::To(
        pGraphic, [target] { return target ? target->Alpha() : 0.0f; },
        [target](float pValue)
        {
            if (Graphic* g = target.Get())
            {
                g->SetAlpha(pValue);
            }
        },
        pAlpha, pDuration);
}

TweenHandle UiTweens::Fade(CanvasGroup& pGroup, float pAlpha, float pDuration)
{
    const Handle<CanvasGroup> target(pGroup);
    return Tweens::To(
        pGroup, [target] { return target ? target->mAlpha : 0.0f; },
        [target](float pValue)
        {
            if (CanvasGroup* g = target.Get())
            {
                g->mAlpha = pValue;
            }
        },
        pAlpha, pDuration);
}

TweenHandle UiTweens::FillAmount(Image& pImage, float pAmount, float pDuration)
{
    const Handle<Image> target(pImage);
    return Tweens::To(
        pImage, [target] { return target ? target->FillAmount() : 0.0f; },
        [target](float pValue)
        {
            if (Image* image = target.Get())
            {
                image->SetFillAmount(pValue);
            }
        },
        mathf::Clamp01(pAmount), pDuration);
}

TweenHandle UiTweens::AnchorPos(RectTransform& pRect, Vector2 pEnd, float pDuration)
{
    const Handle<RectTransform> target(pRect);
    return Tweens::To(
        pRect, [target] { return target ? target->mAnchoredPosition : Vector2(0.0f); },
        [target](Vector2 pValue)
        {
            if (RectTransform* r = target.Get())
            {
                r->mAnchoredPosition = pValue;
            }
        },
        pEnd, pDuration);
}

} // namespace engine
