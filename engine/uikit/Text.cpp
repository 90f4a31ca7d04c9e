#include "engine/uikit/Text.h"

#include "engine/core/Engine.h"
#include "engine/render/FontService.h"
#include "engine/resources/FieldVisitor.h"

#include <algorithm>

namespace engine
{

void Text::Visit(FieldVisitor& pVisitor)
{
    Graphic::Visit(pVisitor);
    pVisitor.Field("mText", mText);
    pVisitor.Field("mFontSize", mFontSize);
    pVisitor.Field("mBold", mBold);
    pVisitor.Enum("mAlignment", mAlignment,
                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                   "LowerLeft", "LowerCenter", "LowerRight"});
}

float Text::PreferredWidth() const
{
    if (mText.empty() || mFontSize <= 0)
    {
        return 0.0f;
    }
    if (IFontService* fonts = Engine::Get().GetFonts())
    {
        // Canvas units as pixels: the glyphs' proportions, which is what a box sized to the text needs.
        const int pixels = std::min(mFontSize, kLargestMeasuredSize);
        const TextLayout layout = fonts->Layout(mText, pixels);
        return layout.mWidth * static_cast<float>(mFontSize) / static_cast<float>(pixels);
    }
    float ems = 0.0f;
    for (const char c : mText)
    {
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
