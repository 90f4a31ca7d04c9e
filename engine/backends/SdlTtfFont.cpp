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

struct SdlTtfFont::Sized
{
    FontPtr mFill;
    /// Draws the stroked glyph; null without a rim.
    FontPtr mRim;
    int mRimPixels = 0;
    LineMetrics mMetrics;
};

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
}

SdlTtfFont::Sized* SdlTtfFont::At(int pPixelSize)
{
    auto found = mSizes.find(pPixelSize);
    if (found != mSizes.end())
    {
        return found->second.get();
    }
    auto sized = std::make_unique<Sized>();
    sized->mFill = OpenAt(mFile, pPixelSize);
    sized->mRimPixels = OutlinePixels(pPixelSize);
    if (sized->mFill && sized->mRimPixels > 0)
    {
        sized->mRim = OpenAt(mFile, pPixelSize);
        if (sized->mRim)
        {
            TTF_SetFontOutline(sized->mRim.get(), sized->mRimPixels);
        }
    }
    if (!sized->mFill || (sized->mRimPixels > 0 && !sized->mRim))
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
    TTF_Font* fill = sized->mFill.get();
    sized->mMetrics.mAscent = static_cast<float>(TTF_FontAscent(fill));
    sized->mMetrics.mDescent = static_cast<float>(-TTF_FontDescent(fill));
    sized->mMetrics.mLineHeight = static_cast<float>(TTF_FontLineSkip(fill));
    return mSizes.emplace(pPixelSize, std::move(sized)).first->second.get();
}

bool SdlTtfFont::Provides(char32_t pCodepoint)
{
    Sized* sized = At(kProbeSize);
    return sized != nullptr &&
           TTF_GlyphIsProvided32(sized->mFill.get(), static_cast<Uint32>(pCodepoint)) != 0;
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
    if (sized == nullptr)
    {
        return drawn;
    }
    const Uint32 codepoint = static_cast<Uint32>(pCodepoint);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(sized->mFill.get(), codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
    {
        return drawn;
    }
    drawn.mAdvance = static_cast<float>(advance);
    // A rendered glyph has the baseline at the font's ascent from its top, and the pen at its left edge
    // unless the glyph reaches left of the pen, in which case the surface starts where the glyph does.
    const int penColumn = std::max(0, -minX);
    const int ascent = TTF_FontAscent(sized->mFill.get());
    const SDL_Color white{255, 255, 255, 255};
    const GlyphCoverage fill = CoverageOf(
        SurfacePtr(TTF_RenderGlyph32_Blended(sized->mFill.get(), codepoint, white)), -penColumn, ascent);
    if (!sized->mRim)
    {
        drawn.mRaster = PlainRaster(fill);
        return drawn;
    }
    // The stroked glyph is the fill's surface grown by the rim on every side: the fill sits at (rim, rim).
    const int rim = sized->mRimPixels;
    const GlyphCoverage stroke =
        CoverageOf(SurfacePtr(TTF_RenderGlyph32_Blended(sized->mRim.get(), codepoint, white)),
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
    if (sized != nullptr)
    {
        kerning = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
            sized->mFill.get(), static_cast<Uint32>(pPrevious), static_cast<Uint32>(pNext)));
    }
    mKerning.emplace(pair, kerning);
    return kerning;
}

} // namespace engine
