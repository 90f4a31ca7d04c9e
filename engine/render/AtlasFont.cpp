/*
 * Turns text into placed glyph boxes by moving a pen over the code points and taking each glyph
 * from a cache filled on demand. Layout runs the pass in LayOut, which asks Find for each glyph;
 * Find has the back-end draw a missing one and stores its texels in the atlas. Cache and atlas
 * must stay in step, so both are emptied when the atlas runs full. Texture coordinates come last,
 * once the atlas's size is settled.
 */
#include "engine/render/AtlasFont.h"

#include "engine/log/Debug.h"
#include "engine/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

Color32 ClearTexel(const FontOptions& pOptions)
{
    // Free texels take the colour of the glyphs' edges, so filtering next to a glyph keeps its colour.
    if (pOptions.mOutline > 0.0f)
    {
        return {pOptions.mOutlineColor.r, pOptions.mOutlineColor.g, pOptions.mOutlineColor.b, 0};
    }
    return {255, 255, 255, 0};
}

std::uint64_t Key(char32_t pCodepoint, int pPixelSize)
{
    // The size fills the upper 32 bits and the code point the lower, so no two pairs share a key:
    // U+0041 at 16 px gives 0x1000000041.
    return (static_cast<std::uint64_t>(pPixelSize) << 32) | static_cast<std::uint64_t>(pCodepoint);
}

bool IsControl(char32_t pCodepoint)
{
    return pCodepoint < 0x20 || (pCodepoint >= 0x7F && pCodepoint < 0xA0);
}

} // namespace

AtlasFont::AtlasFont(const FontOptions& pOptions)
    : mOptions(pOptions), mAtlas(pOptions.mAtlasSize, pOptions.mMaxAtlasSize, ClearTexel(pOptions))
{
}

int AtlasFont::OutlinePixels(int pPixelSize) const
{
    if (!(mOptions.mOutline > 0.0f))
    {
        return 0;
    }
    // A width of 0.08 at 32 px is 2.56, rounded to 3; at 5 px it is 0.4, which rounds to 0 and is
    // raised to 1.
    const float pixels = std::min(mOptions.mOutline, 1.0f) * static_cast<float>(pPixelSize);
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

float AtlasFont::Kerning(char32_t, char32_t, int)
{
    return 0.0f;
}

const AtlasFont::CachedGlyph* AtlasFont::Find(char32_t pCodepoint, int pPixelSize)
{
    const std::uint64_t key = Key(pCodepoint, pPixelSize);
    if (const auto found = mGlyphs.find(key); found != mGlyphs.end())
    {
        return &found->second;
    }
    const DrawnGlyph drawn = Draw(pCodepoint, pPixelSize);
    ++mRasterisedCount;
    CachedGlyph glyph;
    glyph.mLeft = drawn.mRaster.mLeft;
    glyph.mTop = drawn.mRaster.mTop;
    glyph.mAdvance = drawn.mAdvance + static_cast<float>(OutlinePixels(pPixelSize));
    // A glyph without texels, such as a space, is cached with its advance alone and takes no atlas
    // room.
    if (!drawn.mRaster.Empty())
    {
        const std::optional<AtlasSlot> slot =
            mAtlas.Add(drawn.mRaster.mWidth, drawn.mRaster.mHeight, drawn.mRaster.mRgba);
        if (!slot)
        {
            // Nothing is cached here, so the next request draws the glyph again and tries for room
            // once more.
            return nullptr;
        }
        glyph.mSlot = *slot;
        glyph.mInk = true;
    }
    // Map elements do not move on later inserts, so the pointer holds until the cache is cleared.
    return &mGlyphs.emplace(key, glyph).first->second;
}

TextLayout AtlasFont::LayOut(std::string_view pText, int pPixelSize, std::vector<AtlasSlot>& pSlots,
                             int& pLeftOut)
{
    const LineMetrics metrics = MetricsAt(pPixelSize);
    const float rim = static_cast<float>(OutlinePixels(pPixelSize));
    TextLayout layout;
    layout.mAscent = metrics.mAscent + rim;
    layout.mDescent = metrics.mDescent + rim;
    layout.mLineHeight = metrics.mLineHeight + 2.0f * rim;
    pSlots.clear();
    pLeftOut = 0;

    float penX = 0.0f;
    float baseline = 0.0f;
    char32_t previous = 0;
    for (std::size_t at = 0; at < pText.size();)
    {
        const char32_t codepoint = NextCodepoint(pText, at);
        if (codepoint == U'\n')
        {
            layout.mWidth = std::max(layout.mWidth, penX);
            penX = 0.0f;
            baseline -= layout.mLineHeight;
            ++layout.mLines;
            previous = 0;
            continue;
        }
        if (IsControl(codepoint))
        {
            continue;
        }
        const CachedGlyph* glyph = Find(codepoint, pPixelSize);
        if (glyph == nullptr)
        {
            ++pLeftOut;
            previous = 0;
            continue;
        }
        if (previous != 0)
        {
            penX += Kerning(previous, codepoint, pPixelSize);
        }
        if (glyph->mInk)
        {
            // mTop is the glyph's upper edge above the baseline, while the box wants its lower
            // one: a top of 12 and a height of 15 put it 3 pixels below.
            const Rect box{penX + static_cast<float>(glyph->mLeft),
                           baseline + static_cast<float>(glyph->mTop - glyph->mSlot.mHeight),
                           static_cast<float>(glyph->mSlot.mWidth), static_cast<float>(glyph->mSlot.mHeight)};
            layout.mGlyphs.push_back(PlacedGlyph{box, Rect{}});
            // Pushed together with the box, so index i means the same glyph in both lists when
            // Layout fills in the coordinates.
            pSlots.push_back(glyph->mSlot);
        }
        penX += glyph->mAdvance;
        previous = codepoint;
    }
    layout.mWidth = std::max(layout.mWidth, penX);
    return layout;
}

TextLayout AtlasFont::Layout(std::string_view pText, int pPixelSize)
{
    const int size = std::clamp(pPixelSize, 1, kMaxPixelSize);
    std::vector<AtlasSlot> slots;
    int leftOut = 0;
    TextLayout layout = LayOut(pText, size, slots, leftOut);
    if (leftOut > 0)
    {
        // The atlas is full at its largest side: start an empty one and lay the text out again on it.
        mAtlas.Rebuild();
        // Cached slots point into the abandoned texture; keeping them would show wrong texels from
        // the new one.
        mGlyphs.clear();
        layout = LayOut(pText, size, slots, leftOut);
        if (leftOut > 0)
        {
            Debug::LogError("A text needs more glyphs at {} px than a {} x {} atlas holds; {} left out.",
                            size, mAtlas.Side(), mAtlas.Side(), leftOut);
        }
    }
    // Only now: the atlas may have grown during the pass, which changes every slot's 0..1 coordinates.
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        layout.mGlyphs[i].mUv = mAtlas.Uv(slots[i]);
    }
    mAtlas.ApplyIfWritten();
    return layout;
}

} // namespace engine
