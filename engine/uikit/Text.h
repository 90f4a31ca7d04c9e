#pragma once
/// Text: a UTF-8 label. Unlike other graphics it is not a raycast target by default, so a label laid
/// over a button does not swallow the touch.

#include "engine/uikit/Graphic.h"

#include <string>

namespace engine
{

/// Where text sits inside its rect.
enum class TextAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic
{
    ENGINE_COMPONENT(Text)
public:
    /// Made by AddComponent or the registry; starts as no raycast target.
    Text() { mRaycastTarget = false; }

    /// UTF-8 text.
    std::string mText;
    /// Font size in canvas units.
    int mFontSize = 36;
    /// Centred by default.
    TextAlignment mAlignment = TextAlignment::MiddleCenter;
    /// Drawn heavier: the fill (and an Outline's copies) spread sideways by kBoldSpread of the size.
    bool mBold = false;

    /// Called by prefab loading and cloning; lists the Graphic fields and the fields above.
    void Visit(FieldVisitor& pVisitor) override;

    /// Width in canvas units of mText at mFontSize (its widest line), as the engine's font service lays
    /// it out; 0 when empty. An engine without a font service (headless runs) estimates it instead:
    /// kNarrowAdvance em per ASCII character, kWideAdvance em per other one.
    float PreferredWidth() const;

    /// Estimated advance of an ASCII character, in font sizes.
    static constexpr float kNarrowAdvance = 0.55f;
    /// Estimated advance of any other character (CJK and other wide scripts), in font sizes.
    static constexpr float kWideAdvance = 1.0f;
    /// How far a bold text's fill spreads to each side, in font sizes.
    static constexpr float kBoldSpread = 0.03f;
    /// Largest pixel size a text is laid out at, to draw or to measure; larger texts are laid out at this
    /// size and scaled.
    static constexpr int kLargestMeasuredSize = 160;
};

} // namespace engine
