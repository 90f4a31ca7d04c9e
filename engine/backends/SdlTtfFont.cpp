#include "engine/backends/SdlTtfFont.h"

#include "engine/log/Debug.h"

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fmt/format.h>

namespace engine
{

namespace
{

/// The size the file is first opened at to check it; its objects stay for layouts at that size.
constexpr int kProbeSize = 32;

struct FontCloser
{
    void operator()(TTF_Font* pFont) const { TTF_CloseFont(pFont); }
};
struct SurfaceFreer
{
    void operator()(SDL_Surface* pSurface) const { SDL_FreeSurface(pSurface); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

std::string LastError()
{
    const char* text = TTF_GetError();
    return text != nullptr && *text != '\0' ? Debug::Escaped(text) : std::string("unknown error");
}

FontPtr OpenAt(const FontFile& pFile, int pPixelSize)
{
    // At SDL_ttf's 72 dpi a point is a pixel, so the point size is the pixel size.
    return FontPtr(TTF_OpenFontIndex(pFile.mPath.c_str(), pPixelSize, pFile.mFaceIndex));
}

/// The alpha of a rendered glyph as coverage: row 0 of the surface is pTop pixels above the baseline and
/// its column 0 is pLeft pixels right of the pen.
GlyphCoverage CoverageOf(SurfacePtr pSurface, int pLeft, int pTop)
{
    if (!pSurface)
    {
        return GlyphCoverage::Blank(pLeft, pTop, 0, 0);
    }
    if (pSurface->format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        pSurface.reset(SDL_ConvertSurfaceFormat(pSurface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!pSurface)
        {
            return GlyphCoverage::Blank(pLeft, pTop, 0, 0);
        }
    }
    GlyphCoverage coverage = GlyphCoverage::Blank(pLeft, pTop, pSurface->w, pSurface->h);
    const bool locked = SDL_MUSTLOCK(pSurface.get()) && SDL_LockSurface(pSurface.get()) == 0;
    const auto* bytes = static_cast<const std::uint8_t*>(pSurface->pixels);
    for (int y = 0; y < pSurface->h && bytes != nullptr; ++y)
    {
        for (int x = 0; x < pSurface->w; ++x)
        {
            Uint32 texel = 0;
            std::memcpy(&texel,
                        bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(pSurface->pitch) +
                            static_cast<std::size_t>(x) * 4u,
                        sizeof texel);
            coverage.mValues[static_cast<std::size_t>(y) * static_cast<std::size_t>(pSurface->w) +
                             static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(texel >> 24);
        }
    }
    if (locked)
    {
        SDL_UnlockSurface(pSurface.get());
    }
    return CroppedToInk(coverage);
}

} // namespace

struct SdlTtfFont::Library
{
    Library() : mStarted(TTF_Init() == 0) {}
    ~Library()
    {
        if (mStarted)
        {
            TTF_Quit();
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool mStarted;
};

/// The file's two font objects, opened once and set to whichever size is asked for: opening the face
/// again for every size read and parsed the file each time.
struct SdlTtfFont::Faces
{
    FontPtr mFill;
    /// Draws the stroked glyph; opened when a size first has a rim.
    FontPtr mRim;
    /// The size each is set to, 0 before the first.
    int mFillSize = 0;
    int mRimSize = 0;
    int mRimOutline = 0;

    /// The fill font set to pSized's size; null when the size cannot be set.
    TTF_Font* Fill(const Sized& pSized);
    /// The rim font set to pSized's size and rim; null when the size has no rim or it cannot be set.
    TTF_Font* Rim(const Sized& pSized);
};

struct SdlTtfFont::Sized
{
    int mPixelSize = 0;
    int mRimPixels = 0;
    LineMetrics mMetrics;
};

TTF_Font* SdlTtfFont::Faces::Fill(const Sized& pSized)
{
    if (mFillSize != pSized.mPixelSize)
    {
        if (TTF_SetFontSize(mFill.get(), pSized.mPixelSize) != 0)
        {
            return nullptr;
        }
        mFillSize = pSized.mPixelSize;
    }
    return mFill.get();
}

TTF_Font* SdlTtfFont::Faces::Rim(const Sized& pSized)
{
    if (pSized.mRimPixels <= 0 || !mRim)
    {
        return nullptr;
    }
    if (mRimSize != pSized.mPixelSize)
    {
        if (TTF_SetFontSize(mRim.get(), pSized.mPixelSize) != 0)
        {
            return nullptr;
        }
        mRimSize = pSized.mPixelSize;
    }
    if (mRimOutline != pSized.mRimPixels)
    {
        TTF_SetFontOutline(mRim.get(), pSized.mRimPixels);
        mRimOutline = pSized.mRimPixels;
    }
    return mRim.get();
}

SdlTtfFont::OpenResult SdlTtfFont::TryOpen(const FontFile* pFile, const FontOptions& pOptions)
{
    std::optional<FontFile> file;
    if (pFile != nullptr)
    {
        file = *pFile;
    }
    else
    {
        file = FindCjkFont();
        if (!file)
        {
            return {
                nullptr,
                "No font covering Chinese and Japanese found through fontconfig (package fonts-noto-cjk)"};
        }
    }
    auto library = std::make_unique<Library>();
    if (!library->mStarted)
    {
        return {nullptr, fmt::format("SDL_ttf does not start: {}", LastError())};
    }
    std::unique_ptr<SdlTtfFont> font(new SdlTtfFont(std::move(library), std::move(*file), pOptions));
    if (font->At(kProbeSize) == nullptr)
    {
        return {nullptr, fmt::format("Cannot open the font {} (face {}): {}",
                                     Debug::Escaped(font->mFile.mPath), font->mFile.mFaceIndex, LastError())};
    }
    return {std::move(font), {}};
}

std::unique_ptr<SdlTtfFont> SdlTtfFont::Open(const FontOptions& pOptions)
{
    OpenResult result = TryOpen(nullptr, pOptions);
    if (!result.mFont)
    {
        Debug::LogError("{}.", result.mError);
    }
    return std::move(result.mFont);
}

std::unique_ptr<SdlTtfFont> SdlTtfFont::Open(const FontFile& pFile, const FontOptions& pOptions)
{
    OpenResult result = TryOpen(&pFile, pOptions);
    if (!result.mFont)
    {
        Debug::LogError("{}.", result.mError);
    }
    return std::move(result.mFont);
}

SdlTtfFont::SdlTtfFont(std::unique_ptr<Library> pLibrary, FontFile pFile, const FontOptions& pOptions)
    : AtlasFont(pOptions), mLibrary(std::move(pLibrary)), mFile(std::move(pFile))
{
}

SdlTtfFont::~SdlTtfFont()
{
    // Fonts must close while SDL_ttf is still up.
    mSizes.clear();
    mFaces.reset();
}

SdlTtfFont::Sized* SdlTtfFont::At(int pPixelSize)
{
    auto found = mSizes.find(pPixelSize);
    if (found != mSizes.end())
    {
        return found->second.get();
    }
    auto sized = std::make_unique<Sized>();
    sized->mPixelSize = pPixelSize;
    sized->mRimPixels = OutlinePixels(pPixelSize);
    if (!mFaces)
    {
        mFaces = std::make_unique<Faces>();
    }
    if (!mFaces->mFill)
    {
        mFaces->mFill = OpenAt(mFile, pPixelSize);
        mFaces->mFillSize = pPixelSize;
    }
    if (mFaces->mFill && sized->mRimPixels > 0 && !mFaces->mRim)
    {
        mFaces->mRim = OpenAt(mFile, pPixelSize);
        mFaces->mRimSize = pPixelSize;
    }
    TTF_Font* fill = mFaces->mFill ? mFaces->Fill(*sized) : nullptr;
    if (fill == nullptr || (sized->mRimPixels > 0 && mFaces->Rim(*sized) == nullptr))
    {
        // Remembered as missing, so the error is written once per size; the probe's error is the caller's.
        if (pPixelSize != kProbeSize || !mSizes.empty())
        {
            Debug::LogError("Cannot open the font {} at {} px: {}.", Debug::Escaped(mFile.mPath), pPixelSize,
                            LastError());
        }
        mSizes.emplace(pPixelSize, nullptr);
        return nullptr;
    }
    sized->mMetrics.mAscent = static_cast<float>(TTF_FontAscent(fill));
    sized->mMetrics.mDescent = static_cast<float>(-TTF_FontDescent(fill));
    sized->mMetrics.mLineHeight = static_cast<float>(TTF_FontLineSkip(fill));
    return mSizes.emplace(pPixelSize, std::move(sized)).first->second.get();
}

bool SdlTtfFont::Provides(char32_t pCodepoint)
{
    Sized* sized = At(kProbeSize);
    TTF_Font* fill = sized != nullptr ? mFaces->Fill(*sized) : nullptr;
    return fill != nullptr && TTF_GlyphIsProvided32(fill, static_cast<Uint32>(pCodepoint)) != 0;
}

AtlasFont::LineMetrics SdlTtfFont::MetricsAt(int pPixelSize)
{
    const Sized* sized = At(pPixelSize);
    return sized != nullptr ? sized->mMetrics : LineMetrics{};
}

AtlasFont::DrawnGlyph SdlTtfFont::Draw(char32_t pCodepoint, int pPixelSize)
{
    DrawnGlyph drawn;
    Sized* sized = At(pPixelSize);
    TTF_Font* font = sized != nullptr ? mFaces->Fill(*sized) : nullptr;
    if (font == nullptr)
    {
        return drawn;
    }
    const Uint32 codepoint = static_cast<Uint32>(pCodepoint);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
    {
        return drawn;
    }
    drawn.mAdvance = static_cast<float>(advance);
    // A rendered glyph has the baseline at the font's ascent from its top, and the pen at its left edge
    // unless the glyph reaches left of the pen, in which case the surface starts where the glyph does.
    const int penColumn = std::max(0, -minX);
    const int ascent = TTF_FontAscent(font);
    const SDL_Color white{255, 255, 255, 255};
    const GlyphCoverage fill =
        CoverageOf(SurfacePtr(TTF_RenderGlyph32_Blended(font, codepoint, white)), -penColumn, ascent);
    TTF_Font* const rimFont = mFaces->Rim(*sized);
    if (rimFont == nullptr)
    {
        drawn.mRaster = PlainRaster(fill);
        return drawn;
    }
    // The stroked glyph is the fill's surface grown by the rim on every side: the fill sits at (rim, rim).
    const int rim = sized->mRimPixels;
    const GlyphCoverage stroke = CoverageOf(SurfacePtr(TTF_RenderGlyph32_Blended(rimFont, codepoint, white)),
                                            -penColumn - rim, ascent + rim);
    drawn.mRaster = OutlinedRaster(fill, stroke, Options().mOutlineColor);
    return drawn;
}

float SdlTtfFont::Kerning(char32_t pPrevious, char32_t pNext, int pPixelSize)
{
    // FreeType reads kerning from the file on every call: each pair is asked once per size. Code points
    // take 21 bits and sizes 9.
    static_assert(kMaxPixelSize < 512);
    const std::uint64_t pair = (static_cast<std::uint64_t>(pPrevious) << 30) |
                               (static_cast<std::uint64_t>(pNext) << 9) |
                               static_cast<std::uint64_t>(pPixelSize);
    if (const auto known = mKerning.find(pair); known != mKerning.end())
    {
        return known->second;
    }
    Sized* sized = At(pPixelSize);
    float kerning = 0.0f;
    if (TTF_Font* fill = sized != nullptr ? mFaces->Fill(*sized) : nullptr; fill != nullptr)
    {
        kerning = static_cast<float>(
            TTF_GetFontKerningSizeGlyphs32(fill, static_cast<Uint32>(pPrevious), static_cast<Uint32>(pNext)));
    }
    mKerning.emplace(pair, kerning);
    return kerning;
}

} // namespace engine
