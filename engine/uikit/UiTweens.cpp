#include "engine/uikit/UiTweens.h"

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"

#include <functional>
#include <type_traits>

namespace engine
{

namespace
{
/// What a getter answers once its element is gone (the tween is dropped before it uses it).
template <class V> V Gone()
{
    if constexpr (std::is_same_v<V, Vector2>)
    {
        return Vector2(0.0f);
    }
    else
    {
        return V{};
    }
}

/// A tween of one value of pTarget read by pGet and written by pSet. The accessors hold a handle: a tween
/// never touches an element that is gone.
template <class V, class T, class Get, class Set>
TweenHandle ValueTween(T& pTarget, Get pGet, Set pSet, V pEnd, float pDuration)
{
    const Handle<T> target(pTarget);
    return Tweens::To(
        pTarget,
        std::function<V()>([target, pGet]() -> V { return target ? pGet(*target.Get()) : Gone<V>(); }),
        std::function<void(V)>(
            [target, pSet](V pValue)
            {
                if (T* element = target.Get())
                {
                    pSet(*element, pValue);
                }
            }),
        pEnd, pDuration);
}
} // namespace

TweenHandle UiTweens::Color(Graphic& pGraphic, engine::Color pEnd, float pDuration)
{
    return ValueTween<engine::Color>(
        pGraphic, [](Graphic& pG) { return pG.mColor; },
        [](Graphic& pG, engine::Color pV) { pG.mColor = pV; }, pEnd, pDuration);
}

TweenHandle UiTweens::Fade(Graphic& pGraphic, float pAlpha, float pDuration)
{
    return ValueTween<float>(
        pGraphic, [](Graphic& pG) { return pG.Alpha(); }, [](Graphic& pG, float pV) { pG.SetAlpha(pV); },
        pAlpha, pDuration);
}

TweenHandle UiTweens::Fade(CanvasGroup& pGroup, float pAlpha, float pDuration)
{
    return ValueTween<float>(
        pGroup, [](CanvasGroup& pG) { return pG.mAlpha; }, [](CanvasGroup& pG, float pV) { pG.mAlpha = pV; },
        pAlpha, pDuration);
}

TweenHandle UiTweens::FillAmount(Image& pImage, float pAmount, float pDuration)
{
    return ValueTween<float>(
        pImage, [](Image& pI) { return pI.FillAmount(); }, [](Image& pI, float pV) { pI.SetFillAmount(pV); },
        mathf::Clamp01(pAmount), pDuration);
}

TweenHandle UiTweens::AnchorPos(RectTransform& pRect, Vector2 pEnd, float pDuration)
{
    return ValueTween<Vector2>(
        pRect, [](RectTransform& pR) { return pR.mAnchoredPosition; },
        [](RectTransform& pR, Vector2 pV) { pR.mAnchoredPosition = pV; }, pEnd, pDuration);
}

} // namespace engine
