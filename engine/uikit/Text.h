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

    /// Called by prefab loading and cloning; lists the Graphic fields and the fields above.
    void Visit(FieldVisitor& pVisitor) override;

    /// Width in canvas units that mText takes on one line at mFontSize, by fixed advances until a font
    /// back-end measures glyphs: kNarrowAdvance em per ASCII character, kWideAdvance em per other one.
    float PreferredWidth() const;

    /// Advance of an ASCII character, in font sizes.
    static constexpr float kNarrowAdvance = 0.55f;
    /// Advance of any other character (CJK and other wide scripts), in font sizes.
    static constexpr float kWideAdvance = 1.0f;
};

} // namespace engine
