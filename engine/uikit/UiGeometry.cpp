/*
 * Turns images and text into textured, coloured triangles in a UiLayer. AddImage picks a path by
 * image type; plain, sliced and straight-filled images and the glyphs of AddText end in AddQuad,
 * which cuts out the current hole and passes the rest to AddWholeQuad, while radial fills write
 * their fan straight to the layer. Rects arrive in the target space, and mUnitScale brings
 * canvas-unit sizes into it; Vertex then applies mToLayer. The hole is state that AddImage sets
 * and clears around one image. Tints come in as arguments, since the graphics' own mColor is not
 * read here.
 */
#include "engine/uikit/UiGeometry.h"

#include "engine/render/FontService.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Outline.h"
#include "engine/uikit/SpriteLibrary.h"
#include "engine/uikit/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine
{

namespace
{

constexpr Rect kFullUv{0.0f, 0.0f, 1.0f, 1.0f};

/// Angle of pDirection in degrees, 0..360.
float AngleOf(Vector2 pDirection)
{
    float degrees = std::atan2(pDirection.y, pDirection.x) * mathf::Rad2Deg;
    // atan2 gives -180..180, so straight down comes out as -90 and becomes 270.
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

/// Where the ray from pCentre (inside the unit square or on its edge) at pDegrees leaves the square.
Vector2 EdgePoint(Vector2 pCentre, float pDegrees)
{
    const Vector2 d(std::cos(pDegrees * mathf::Deg2Rad), std::sin(pDegrees * mathf::Deg2Rad));
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis)
    {
        // Keeps the nearest side the ray heads for. The threshold matters for axis-aligned rays:
        // from corner (0, 0) at 90 degrees, a cosine rounded to just below zero would otherwise
        // give t = 0 and collapse the ray onto the corner.
        if (d[axis] > 1e-6f)
        {
            t = std::min(t, (1.0f - pCentre[axis]) / d[axis]);
        }
        else if (d[axis] < -1e-6f)
        {
            t = std::min(t, -pCentre[axis] / d[axis]);
        }
    }
    return glm::clamp(pCentre + d * t, Vector2(0.0f), Vector2(1.0f));
}

} // namespace

UiGeometry::UiGeometry(UiLayer& pLayer, const Matrix4& pToLayer, float pUnitScale)
    : mLayer(pLayer), mToLayer(pToLayer), mUnitScale(pUnitScale)
{
}

std::uint32_t UiGeometry::Vertex(Vector2 pPosition, Vector2 pUv, Color pColor)
{
    // w is dropped without a division, so mToLayer has to be affine.
    const Vector4 p = mToLayer * Vector4(pPosition, 0.0f, 1.0f);
    return mLayer.AddVertex({Vector3(p), pUv, pColor});
}

void UiGeometry::AddQuad(const Rect& pRect, const Rect& pUv, Color pColor,
                         const std::shared_ptr<Texture2D>& pTexture)
{
    if (!mHole)
    {
        AddWholeQuad(pRect, pUv, pColor, pTexture);
        return;
    }
    // Overlap of the quad and the hole, both in the target space.
    const float x0 = std::max(pRect.mX, mHole->mX);
    const float y0 = std::max(pRect.mY, mHole->mY);
    const float x1 = std::min(pRect.mX + pRect.mWidth, mHole->mX + mHole->mWidth);
    const float y1 = std::min(pRect.mY + pRect.mHeight, mHole->mY + mHole->mHeight);
    // Without an overlap the quad stays whole. The size checks also keep the divisions in piece
    // away from zero.
    if (x0 >= x1 || y0 >= y1 || pRect.mWidth <= 0.0f || pRect.mHeight <= 0.0f)
    {
        AddWholeQuad(pRect, pUv, pColor, pTexture);
        return;
    }
    // Up to four pieces around the hole: the strips below and above it, then left and right of it.
    const auto piece = [&](float pX0, float pY0, float pX1, float pY1)
    {
        // The piece's place in the quad as fractions, so the texture stays where it was: an edge
        // at x = 40 of a quad 100 wide starting at 0 samples at 0.4 of its UV width.
        const float u0 = (pX0 - pRect.mX) / pRect.mWidth;
        const float v0 = (pY0 - pRect.mY) / pRect.mHeight;
        const float u1 = (pX1 - pRect.mX) / pRect.mWidth;
        const float v1 = (pY1 - pRect.mY) / pRect.mHeight;
        AddWholeQuad({pX0, pY0, pX1 - pX0, pY1 - pY0},
                     {pUv.mX + u0 * pUv.mWidth, pUv.mY + v0 * pUv.mHeight, (u1 - u0) * pUv.mWidth,
                      (v1 - v0) * pUv.mHeight},
                     pColor, pTexture);
    };
    const Vector2 min = pRect.Min();
    const Vector2 max = pRect.Max();
    // For a 100 x 100 quad at the origin with a hole over 40..60 on both axes, the full-width
    // strips cover y 0..40 and 60..100, and the side pieces fill x 0..40 and 60..100 between them.
    // Pieces without area are dropped by AddWholeQuad, so a hole covering the quad leaves nothing.
    piece(min.x, min.y, max.x, y0);
    piece(min.x, y1, max.x, max.y);
    piece(min.x, y0, x0, y1);
    piece(x1, y0, max.x, y1);
}

void UiGeometry::AddWholeQuad(const Rect& pRect, const Rect& pUv, Color pColor,
                              const std::shared_ptr<Texture2D>& pTexture)
{
    if (pRect.mWidth <= 0.0f || pRect.mHeight <= 0.0f)
    {
        return;
    }
    mLayer.Use(pTexture);
    // Corners run counter-clockwise with y up: lower left, lower right, upper right, upper left.
    // The two triangles share the diagonal a-c.
    const std::uint32_t a = Vertex(pRect.Min(), pUv.Min(), pColor);
    const std::uint32_t b =
        Vertex({pRect.mX + pRect.mWidth, pRect.mY}, {pUv.mX + pUv.mWidth, pUv.mY}, pColor);
    const std::uint32_t c = Vertex(pRect.Max(), pUv.Max(), pColor);
    const std::uint32_t d =
        Vertex({pRect.mX, pRect.mY + pRect.mHeight}, {pUv.mX, pUv.mY + pUv.mHeight}, pColor);
    mLayer.AddTriangle(a, b, c);
    mLayer.AddTriangle(a, c, d);
}

Rect UiGeometry::FitAspect(const Rect& pRect, float pAspect)
{
    if (pAspect <= 0.0f || pRect.mHeight <= 0.0f)
    {
        return pRect;
    }
    const float own = pRect.mWidth / pRect.mHeight;
    // The dimension in excess shrinks and the result is centred: a 200 x 100 rect with aspect 1
    // becomes 100 x 100, moved right by 50.
    if (own > pAspect)
    {
        const float width = pRect.mHeight * pAspect;
        return {pRect.mX + (pRect.mWidth - width) * 0.5f, pRect.mY, width, pRect.mHeight};
    }
    const float height = pRect.mWidth / pAspect;
    return {pRect.mX, pRect.mY + (pRect.mHeight - height) * 0.5f, pRect.mWidth, height};
}

void UiGeometry::AddImage(const Image& pImage, const Rect& pRect, Color pColor, const Sprite* pSprite)
{
    const std::shared_ptr<Texture2D> texture = pSprite != nullptr ? pSprite->mTexture : nullptr;
    // AddQuad reads this for each quad of the image. It must be set before the switch and cleared
    // after it, or the next text or image would be cut as well.
    mHole = pImage.HoleRect();
    Rect rect = pRect;
    // Sliced images are left out because their borders already absorb the stretching.
    if (pImage.mPreserveAspect && pSprite != nullptr && pImage.mImageType != Image::Type::Sliced)
    {
        rect = FitAspect(rect, pSprite->Aspect());
    }
    switch (pImage.mImageType)
    {
    case Image::Type::Simple:
        AddQuad(rect, kFullUv, pColor, texture);
        break;
    case Image::Type::Sliced:
        // Slicing needs the texture's size for its UVs, so an image without one falls back to a
        // plain quad.
        if (pSprite != nullptr && pSprite->mTexture)
        {
            AddSliced(rect, pColor, *pSprite);
        }
        else
        {
            AddQuad(rect, kFullUv, pColor, texture);
        }
        break;
    case Image::Type::Filled:
        AddFilled(pImage, rect, pColor, texture);
        break;
    }
    mHole.reset();
}

void UiGeometry::AddSliced(const Rect& pRect, Color pColor, const Sprite& pSprite)
{
    const auto width = static_cast<float>(pSprite.mTexture->Width());
    const auto height = static_cast<float>(pSprite.mTexture->Height());
    // Borders in the target space; when they do not fit the rect they shrink together.
    Vector4 border = pSprite.mBorder * mUnitScale;
    // A border of 24 on both sides needs 48; in a rect 30 wide the factor is 0.625 and each side
    // gets 15. The middle column is then empty and AddWholeQuad drops it. Each axis has its own
    // factor.
    const float fitX = border.x + border.z > pRect.mWidth ? pRect.mWidth / (border.x + border.z) : 1.0f;
    const float fitY = border.y + border.w > pRect.mHeight ? pRect.mHeight / (border.y + border.w) : 1.0f;
    border *= Vector4(fitX, fitY, fitX, fitY);
    const std::array<float, 4> xs{pRect.mX, pRect.mX + border.x, pRect.mX + pRect.mWidth - border.z,
                                  pRect.mX + pRect.mWidth};
    const std::array<float, 4> ys{pRect.mY, pRect.mY + border.y, pRect.mY + pRect.mHeight - border.w,
                                  pRect.mY + pRect.mHeight};
    // UVs use the unshrunk border in texels, so a shrunken corner shows its whole art scaled down
    // rather than cropped. A border of 24 in a 64-texel texture splits it at 0.375 and 0.625.
    const std::array<float, 4> us{0.0f, pSprite.mBorder.x / width, 1.0f - pSprite.mBorder.z / width, 1.0f};
    const std::array<float, 4> vs{0.0f, pSprite.mBorder.y / height, 1.0f - pSprite.mBorder.w / height, 1.0f};
    for (int j = 0; j < 3; ++j)
    {
        for (int i = 0; i < 3; ++i)
        {
            AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, pColor, pSprite.mTexture);
        }
    }
}

void UiGeometry::AddFilled(const Image& pImage, const Rect& pRect, Color pColor,
                           const std::shared_ptr<Texture2D>& pTexture)
{
    const float amount = pImage.FillAmount();
    if (amount <= 0.0f)
    {
        return;
    }
    switch (pImage.mFillMethod)
    {
    case Image::FillMethod::Horizontal:
    {
        const bool fromRight = pImage.mFillOrigin == 1;
        const float width = pRect.mWidth * amount;
        // The UVs are cut along with the rect, so the sprite is uncovered rather than squeezed.
        // With amount 0.25 from the right, a rect 200 wide draws its last 50 units with u from
        // 0.75 to 1.
        const float u0 = fromRight ? 1.0f - amount : 0.0f;
        AddQuad({fromRight ? pRect.mX + pRect.mWidth - width : pRect.mX, pRect.mY, width, pRect.mHeight},
                {u0, 0.0f, amount, 1.0f}, pColor, pTexture);
        return;
    }
    case Image::FillMethod::Vertical:
    {
        const bool fromTop = pImage.mFillOrigin == 1;
        const float height = pRect.mHeight * amount;
        const float v0 = fromTop ? 1.0f - amount : 0.0f;
        AddQuad({pRect.mX, fromTop ? pRect.mY + pRect.mHeight - height : pRect.mY, pRect.mWidth, height},
                {0.0f, v0, 1.0f, amount}, pColor, pTexture);
        return;
    }
    default:
        break;
    }
    const int method = pImage.mFillMethod == Image::FillMethod::Radial90    ? 90
                       : pImage.mFillMethod == Image::FillMethod::Radial180 ? 180
                                                                            : 360;
    // The fan lies in the unit square, so each point serves both as the position within the rect
    // and as the UV.
    const std::vector<Vector2> fan = RadialFan(method, pImage.mFillOrigin, pImage.mFillClockwise, amount);
    if (fan.size() < 3)
    {
        return;
    }
    // Taken as the index of the next vertex, the fan's centre. The vertices must follow directly,
    // since the triangles count up from it.
    const std::uint32_t base = mLayer.Use(pTexture);
    for (const Vector2& p : fan)
    {
        Vertex(pRect.Min() + p * Vector2(pRect.mWidth, pRect.mHeight), p, pColor);
    }
    for (std::uint32_t i = 1; i + 1 < fan.size(); ++i)
    {
        mLayer.AddTriangle(base, base + i, base + i + 1);
    }
}

std::vector<Vector2> UiGeometry::RadialFan(int pMethod, int pOrigin, bool pClockwise, float pAmount)
{
    const float amount = mathf::Clamp01(pAmount);
    if (amount <= 0.0f)
    {
        return {};
    }
    // C++ keeps the sign of a remainder, so the second step is what brings negatives into 0..3: -1
    // becomes 3.
    const int origin = ((pOrigin % 4) + 4) % 4;
    Vector2 centre(0.5f);
    float low = 0.0f; // the sweep covers low..low+total degrees
    float total = 360.0f;
    if (pMethod == 90)
    {
        // Corners: bottom-left, top-left, top-right, bottom-right.
        constexpr std::array<Vector2, 4> corners{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
        // Lowest angle at which the square is seen from each corner: from the top left it spans
        // 270..360. The entries must stay in the order of corners.
        constexpr std::array<float, 4> lows{0.0f, 270.0f, 180.0f, 90.0f};
        centre = corners[static_cast<std::size_t>(origin)];
        low = lows[static_cast<std::size_t>(origin)];
        total = 90.0f;
    }
    else if (pMethod == 180)
    {
        // Edges: bottom, left, top, right.
        constexpr std::array<Vector2, 4> edges{Vector2(0.5f, 0), Vector2(0, 0.5f), Vector2(0.5f, 1),
                                               Vector2(1, 0.5f)};
        // Each edge midpoint sees a half turn. From the left edge that is 270..450, past the full
        // circle, which the fmod below allows for.
        constexpr std::array<float, 4> lows{0.0f, 270.0f, 180.0f, 90.0f};
        centre = edges[static_cast<std::size_t>(origin)];
        low = lows[static_cast<std::size_t>(origin)];
        total = 180.0f;
    }
    // Clockwise turns towards smaller angles (y is up), so it starts at the far end of the range; a full
    // circle starts at its origin's side: bottom, right, top, left.
    float start = 0.0f;
    if (pMethod == 360)
    {
        constexpr std::array<float, 4> sides{270.0f, 0.0f, 90.0f, 180.0f};
        start = sides[static_cast<std::size_t>(origin)];
    }
    else
    {
        start = pClockwise ? low + total : low;
    }
    const float direction = pClockwise ? -1.0f : 1.0f;
    const float sweep = total * amount;

    // The fan's rim: the start and end rays and every corner of the square swept between them.
    std::vector<float> offsets{0.0f, sweep};
    // Without the corners, the straight lines between rim points would cut across the square.
    for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)})
    {
        const Vector2 toCorner = corner - centre;
        // In a 90-degree fill the centre is itself a corner and has no direction.
        if (glm::dot(toCorner, toCorner) < 1e-8f)
        {
            continue;
        }
        // Degrees travelled from the start ray to the corner in the turning direction. Adding 720
        // keeps the value positive, since the difference goes no lower than -450 and fmod would
        // keep a minus sign.
        float offset = std::fmod(direction * (AngleOf(toCorner) - start) + 720.0f, 360.0f);
        // Corners on the start or end ray are already in the list; the margin stops rounding from
        // adding them twice.
        if (offset > 1e-4f && offset < sweep - 1e-4f)
        {
            offsets.push_back(offset);
        }
    }
    // Corners were found in a fixed order, but the fan needs them in sweep order. For a clockwise
    // 90-degree fill from the bottom left at 0.75, the offsets are 0, 45 and 67.5, giving rim
    // points (0, 1), (1, 1) and about (1, 0.41).
    std::sort(offsets.begin(), offsets.end());
    std::vector<Vector2> fan{centre};
    for (const float offset : offsets)
    {
        fan.push_back(EdgePoint(centre, start + direction * offset));
    }
    return fan;
}

void UiGeometry::AddText(const Text& pText, const Rect& pRect, Color pColor, IFontService& pFonts,
                         const Outline* pOutline)
{
    if (pText.mText.empty() || pText.mFontSize <= 0)
    {
        return;
    }
    const float targetSize = static_cast<float>(pText.mFontSize) * mUnitScale;
    // A target much coarser than pixels (a scaled-down world-space canvas) lays out at the canvas size.
    const float layoutSize = targetSize < 4.0f ? static_cast<float>(pText.mFontSize) : targetSize;
    // Rounded to whole pixels and limited to 6..160; k below makes up the difference. Size 100 at
    // unit scale 2 wants 200, lays out at 160 and is scaled by 1.25. Size 36 at unit scale 0.01
    // wants 0.36, lays out at 36 and is scaled by 0.01.
    const int pixels = std::clamp(static_cast<int>(std::lround(layoutSize)), 6, Text::kLargestMeasuredSize);
    const TextLayout layout = pFonts.Layout(pText.mText, pixels);
    const std::shared_ptr<Texture2D> atlas = pFonts.Atlas();
    if (layout.mGlyphs.empty() || !atlas)
    {
        return;
    }
    const float k = targetSize / static_cast<float>(pixels);
    // At least one line, so that lineWidth[0] exists.
    const int lines = std::max(1, layout.mLines);
    // Each glyph's line, from where its box sits against the baselines.
    std::vector<int> lineOf(layout.mGlyphs.size(), 0);
    std::vector<float> lineWidth(static_cast<std::size_t>(lines), 0.0f);
    // Height of a line's centre above its baseline; the descent counts as positive downwards.
    const float middle = (layout.mAscent - layout.mDescent) * 0.5f;
    for (std::size_t i = 0; i < layout.mGlyphs.size(); ++i)
    {
        const Rect& box = layout.mGlyphs[i].mBox;
        int line = 0;
        if (lines > 1 && layout.mLineHeight > 0.0f)
        {
            line =
                static_cast<int>(std::lround((middle - (box.mY + box.mHeight * 0.5f)) / layout.mLineHeight));
            line = std::clamp(line, 0, lines - 1);
        }
        lineOf[i] = line;
        auto& width = lineWidth[static_cast<std::size_t>(line)];
        width = std::max(width, box.mX + box.mWidth);
    }
    // A single line is aligned by the layout's own width, the measure PreferredWidth also uses,
    // rather than by its glyph boxes.
    if (lines == 1)
    {
        lineWidth[0] = layout.mWidth;
    }

    // Relies on the order of TextAlignment, three columns per row: LowerCenter is 7, so column 1
    // and row 2.
    const int alignment = static_cast<int>(pText.mAlignment);
    const int column = alignment % 3; // left, centre, right
    const int row = alignment / 3;    // upper, middle, lower
    const float blockHeight = (layout.mAscent + layout.mDescent + layout.mLineHeight * (lines - 1)) * k;
    float top = pRect.mY + pRect.mHeight;
    if (row == 1)
    {
        // Centres the block: 80 high in a rect 200 high, its top is at 140. A block taller than
        // the rect sticks out equally above and below.
        top = pRect.mY + (pRect.mHeight + blockHeight) * 0.5f;
    }
    else if (row == 2)
    {
        top = pRect.mY + blockHeight;
    }
    const float firstBaseline = top - layout.mAscent * k;

    auto emit = [&](Vector2 pShift, Color pTint)
    {
        for (std::size_t i = 0; i < layout.mGlyphs.size(); ++i)
        {
            const PlacedGlyph& glyph = layout.mGlyphs[i];
            // Each line is aligned by its own width, so centred lines of different lengths share a
            // centre.
            const float width = lineWidth[static_cast<std::size_t>(lineOf[i])] * k;
            float x0 = pRect.mX;
            if (column == 1)
            {
                x0 = pRect.mX + (pRect.mWidth - width) * 0.5f;
            }
            else if (column == 2)
            {
                x0 = pRect.mX + pRect.mWidth - width;
            }
            // Glyph boxes carry their own line's baseline offset.
            const Rect box{x0 + glyph.mBox.mX * k + pShift.x, firstBaseline + glyph.mBox.mY * k + pShift.y,
                           glyph.mBox.mWidth * k, glyph.mBox.mHeight * k};
            AddQuad(box, glyph.mUv, pTint, atlas);
        }
    };
    // Bold is drawn as copies spread sideways, so any font gets it without a heavier face.
    const float spread = pText.mBold ? targetSize * Text::kBoldSpread : 0.0f;
    // The unshifted copy comes last. At target size 36 the side copies sit 1.08 to the left and
    // right.
    const auto emitWide = [&](Vector2 pShift, Color pTint)
    {
        if (spread > 0.0f)
        {
            emit(pShift + Vector2(-spread, 0.0f), pTint);
            emit(pShift + Vector2(spread, 0.0f), pTint);
        }
        emit(pShift, pTint);
    };
    if (pOutline != nullptr && pOutline->Enabled())
    {
        Color tint = pOutline->mEffectColor;
        // Lets the outline fade together with the text.
        tint.a *= pColor.a;
        const Vector2 d = pOutline->mEffectDistance * mUnitScale;
        // Eight directions, each shifted by the full distance on its axes. Bold text triples every
        // copy, so an outlined bold glyph takes 24 quads here and 3 for its fill.
        for (const Vector2 offset : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1),
                                     Vector2(-1, 0), Vector2(1, 0), Vector2(0, -1), Vector2(0, 1)})
        {
            emitWide(offset * d, tint);
        }
    }
    // Added after the outline copies so that the fill lies over them.
    emitWide(Vector2(0.0f), pColor);
}

} // namespace engine
