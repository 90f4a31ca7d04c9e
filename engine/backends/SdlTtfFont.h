#pragma once
/// SdlTtfFont: the font service over a real font file, drawn by SDL_ttf (FreeType) glyph by glyph into the
/// shared atlas (AtlasFont.h). One SDL_ttf font object per pixel size, opened on first use; with a rim
/// (FontOptions::mOutline) a second one per size draws the stroked glyph that goes under the fill.
///
/// SDL_ttf needs no video: it works headless. Each instance holds one TTF_Init, released after its fonts
/// are closed; SDL_ttf counts them, so instances come and go independently.

#include "engine/backends/FontLookup.h"
#include "engine/render/AtlasFont.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine
{

class SdlTtfFont final : public AtlasFont
{
public:
    /// An opened font, or why there is none.
    struct OpenResult
    {
        std::unique_ptr<SdlTtfFont> mFont;
        /// One sentence without a final full stop; empty when mFont is set.
        std::string mError;
    };

    /// The face fontconfig finds (FindCjkFont); null and one error line when none is found or it does not
    /// open, so the caller can fall back to FallbackFont.
    static std::unique_ptr<SdlTtfFont> Open(const FontOptions& pOptions = {});
    /// The face pFile names; null and one error line when it does not open.
    static std::unique_ptr<SdlTtfFont> Open(const FontFile& pFile, const FontOptions& pOptions = {});
    /// As Open, but writes no line: the reason is returned for a caller that words the line itself. With no
    /// pFile the face comes from fontconfig.
    static OpenResult TryOpen(const FontFile* pFile, const FontOptions& pOptions);

    /// Closes every size's font objects, then releases SDL_ttf.
    ~SdlTtfFont() override;
    SdlTtfFont(const SdlTtfFont&) = delete;
    SdlTtfFont& operator=(const SdlTtfFont&) = delete;

    /// Whether the face has a glyph of its own for pCodepoint; the others show the face's missing glyph.
    bool Provides(char32_t pCodepoint);
    /// The file and face this font draws from.
    const FontFile& File() const { return mFile; }

protected:
    LineMetrics MetricsAt(int pPixelSize) override;
    DrawnGlyph Draw(char32_t pCodepoint, int pPixelSize) override;
    /// The face's kerning of the pair at that size (fonts with only OpenType kerning give none).
    float Kerning(char32_t pPrevious, char32_t pNext, int pPixelSize) override;

private:
    /// One TTF_Init for as long as the instance lives.
    struct Library;
    /// The file's font objects, shared by every size.
    struct Faces;
    /// The measures of one pixel size.
    struct Sized;

    SdlTtfFont(std::unique_ptr<Library> pLibrary, FontFile pFile, const FontOptions& pOptions);
    /// The objects for pPixelSize, opened on first use; null (after one error line for that size) when the
    /// file no longer opens.
    Sized* At(int pPixelSize);

    // Declared first so that it goes last, after every font object is closed.
    std::unique_ptr<Library> mLibrary;
    FontFile mFile;
    std::unique_ptr<Faces> mFaces;
    std::map<int, std::unique_ptr<Sized>> mSizes;
    /// Kerning by pair and size, as asked so far.
    std::unordered_map<std::uint64_t, float> mKerning;
};

} // namespace engine
