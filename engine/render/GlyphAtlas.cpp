/*
 * Packs glyph bitmaps into shelves on a square texture, which gives way to a larger one when room
 * runs out. Add tries Place, lets Grow enlarge the side until the glyph fits or the limit is
 * reached, then writes the texels. The shelves describe the current texture: growth keeps them,
 * since texels keep their places, while Rebuild clears them along with the texture.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Contract.h"

#include <algorithm>
#include <cstddef>

namespace engine
{

namespace
{

Color ToColor(Color32 pTexel)
{
    return {static_cast<float>(pTexel.r) / 255.0f, static_cast<float>(pTexel.g) / 255.0f,
            static_cast<float>(pTexel.b) / 255.0f, static_cast<float>(pTexel.a) / 255.0f};
}

} // namespace

GlyphAtlas::GlyphAtlas(int pStartSize, int pMaxSize, Color32 pClear)
    : mMaxSide(std::clamp(pMaxSize, 1, Texture2D::kMaxSize)), mClear(pClear)
{
    NewTexture(std::clamp(pStartSize, 1, mMaxSide));
}

void GlyphAtlas::NewTexture(int pSide)
{
    mSide = pSide;
    mTexture = std::make_shared<Texture2D>(mSide, mSide);
    mTexture->SetName("Glyph atlas");
    if (mClear != Color32{})
    {
        mTexture->Fill(ToColor(mClear));
    }
    ++mGeneration;
}

std::optional<AtlasSlot> GlyphAtlas::Add(int pWidth, int pHeight, std::span<const std::uint8_t> pRgbaTopFirst)
{
    // A negative width is taken as 0, since the cast would turn it into a huge size.
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(pWidth, 0)) * 4u;
    ENGINE_ASSERT(pWidth > 0 && pHeight > 0 &&
                  pRgbaTopFirst.size() >= rowBytes * static_cast<std::size_t>(pHeight));
    if (pWidth <= 0 || pHeight <= 0 || pRgbaTopFirst.size() < rowBytes * static_cast<std::size_t>(pHeight))
    {
        return std::nullopt;
    }
    std::optional<AtlasSlot> slot = Place(pWidth, pHeight);
    // One doubling may not do: a glyph 200 wide in a 64-texel atlas needs 202 with padding, so the
    // side goes to 128 and then 256.
    while (!slot && Grow())
    {
        slot = Place(pWidth, pHeight);
    }
    if (!slot)
    {
        return std::nullopt;
    }
    // The texture's rows run from the bottom up: the glyph's top row goes highest.
    std::vector<std::uint8_t> bottomFirst(rowBytes * static_cast<std::size_t>(pHeight));
    for (int row = 0; row < pHeight; ++row)
    {
        const auto from =
            pRgbaTopFirst.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row));
        std::copy_n(from, rowBytes,
                    bottomFirst.begin() +
                        static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(pHeight - 1 - row)));
    }
    mTexture->WriteBlock(slot->mX, slot->mY, pWidth, pHeight, bottomFirst);
    ++mGlyphCount;
    mWritten = true;
    return slot;
}

std::optional<AtlasSlot> GlyphAtlas::Place(int pWidth, int pHeight)
{
    // The lowest shelf that takes the glyph without wasting more than half its height again.
    Shelf* best = nullptr;
    for (Shelf& shelf : mShelves)
    {
        const bool fits = shelf.mHeight >= pHeight && shelf.mNextX + pWidth + kPadding <= mSide;
        // A glyph 20 high takes shelves up to 30; the + 4 gives small ones some choice, so one 4
        // high takes up to 8.
        const bool snug = shelf.mHeight <= std::max(pHeight + pHeight / 2, pHeight + 4);
        if (fits && snug && (best == nullptr || shelf.mHeight < best->mHeight))
        {
            best = &shelf;
        }
    }
    if (best == nullptr)
    {
        if (mNextShelfY + pHeight + kPadding > mSide || kPadding + pWidth + kPadding > mSide)
        {
            return std::nullopt;
        }
        mShelves.push_back(Shelf{mNextShelfY, pHeight, kPadding});
        mNextShelfY += pHeight + kPadding;
        // Taken after push_back, which may move the shelves and leave earlier pointers dangling.
        best = &mShelves.back();
    }
    const AtlasSlot slot{best->mNextX, best->mY, pWidth, pHeight};
    best->mNextX += pWidth + kPadding;
    return slot;
}

bool GlyphAtlas::Grow()
{
    if (mSide >= mMaxSide)
    {
        return false;
    }
    // Keeps the old texels alive while NewTexture replaces mTexture, so they can be copied.
    const std::shared_ptr<Texture2D> old = mTexture;
    const int oldSide = mSide;
    // The last step may be less than a doubling: a side of 768 under a limit of 1024 grows to
    // 1024, not 1536.
    NewTexture(std::min(mSide * 2, mMaxSide));
    // Same places in the larger texture: the shelves simply get longer and there is room above them.
    mTexture->WriteBlock(0, 0, oldSide, oldSide, old->Pixels());
    mWritten = true;
    return true;
}

void GlyphAtlas::Rebuild()
{
    NewTexture(mSide);
    mShelves.clear();
    mNextShelfY = kPadding;
    mGlyphCount = 0;
    mWritten = false;
}

void GlyphAtlas::ApplyIfWritten()
{
    if (mWritten)
    {
        mTexture->Apply();
        mWritten = false;
    }
}

Rect GlyphAtlas::Uv(const AtlasSlot& pSlot) const
{
    const float side = static_cast<float>(mSide);
    // Coordinates depend on the side: a slot at x = 256 is at 0.25 in a 1024 atlas and at 0.125
    // once it has grown to 2048.
    return {static_cast<float>(pSlot.mX) / side, static_cast<float>(pSlot.mY) / side,
            static_cast<float>(pSlot.mWidth) / side, static_cast<float>(pSlot.mHeight) / side};
}

} // namespace engine
