/*
 * Estimates a label's width from its UTF-8 bytes without decoding them; a line break counts as one
 * more narrow character.
 */
#include "engine/uikit/Text.h"

#include "engine/resources/FieldVisitor.h"

namespace engine
{

void Text::Visit(FieldVisitor& pVisitor)
{
    Graphic::Visit(pVisitor);
    pVisitor.Field("mText", mText);
    pVisitor.Field("mFontSize", mFontSize);
    pVisitor.Enum("mAlignment", mAlignment,
                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                   "LowerLeft", "LowerCenter", "LowerRight"});
}

float Text::PreferredWidth() const
{
    float ems = 0.0f;
    for (const char c : mText)
    {
        // Where char is signed, bytes from 0x80 up are negative and would pass as ASCII. "A" plus
        // one two-byte character gives 1.55 ems, or 55.8 units at size 36.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
        {
            ems += kNarrowAdvance;
        }
        else if ((byte & 0xC0) != 0x80)
        {
            // A lead byte starts one character; continuation bytes add nothing.
            ems += kWideAdvance;
        }
    }
    return ems * static_cast<float>(mFontSize);
}

} // namespace engine
