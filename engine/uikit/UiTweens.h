#pragma once
/// UiTweens: tween shortcuts for UI elements. Each tween targets the element, so it stops when the element
/// is destroyed (see engine/tween/Tween.h).

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine
{

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens
{
public:
    /// The graphic's colour to pEnd.
    static TweenHandle Color(Graphic& pGraphic, engine::Color pEnd, float pDuration);
    /// The graphic's colour alpha to pAlpha (the rgb stay).
    static TweenHandle Fade(Graphic& pGraphic, float pAlpha, float pDuration);
    /// The group's alpha to pAlpha.
    static TweenHandle Fade(CanvasGroup& pGroup, float pAlpha, float pDuration);
    /// The image's fill amount to pAmount (kept in 0..1).
    static TweenHandle FillAmount(Image& pImage, float pAmount, float pDuration);
    /// The rect's anchored position to pEnd.
    static TweenHandle AnchorPos(RectTransform& pRect, Vector2 pEnd, float pDuration);
};

} // namespace engine
