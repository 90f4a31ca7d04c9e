#pragma once
/// Image: a sprite (or a plain coloured rect when the sprite is empty), optionally sliced or filled.

#include "engine/uikit/Graphic.h"

#include <optional>
#include <string>

namespace engine
{

class Image : public Graphic
{
    ENGINE_COMPONENT(Image)
public:
    /// How the sprite fills the rect.
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    /// How a Filled image is cut.
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360,
    };

    /// Resource path of the sprite; empty draws a plain rect.
    std::string mSprite;
    /// Simple by default.
    Type mImageType = Type::Simple;
    /// How a Filled image is cut (only for Type::Filled).
    FillMethod mFillMethod = FillMethod::Horizontal;
    /// Edge or corner the fill starts from, per method.
    int mFillOrigin = 0;
    /// Whether radial fills turn clockwise.
    bool mFillClockwise = true;
    /// Whether the sprite keeps its aspect ratio inside the rect.
    bool mPreserveAspect = false;

    /// Called by prefab loading and cloning; lists the fields above and the fill amount (clamped).
    void Visit(FieldVisitor& pVisitor) override;

    /// Called when the image is drawn: a rect of the target space (screen pixels) it leaves undrawn, as an
    /// inverted mask does; none for a plain image. Radial fills are drawn whole.
    virtual std::optional<Rect> HoleRect() const { return std::nullopt; }

    /// Visible part of a Filled image, 0..1.
    float FillAmount() const { return mFillAmount; }
    /// Sets the visible part, clamped to 0..1.
    void SetFillAmount(float pAmount) { mFillAmount = mathf::Clamp01(pAmount); }

private:
    float mFillAmount = 1.0f;
};

} // namespace engine
