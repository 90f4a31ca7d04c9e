/*
 * Turns an attempt to open an SDL_ttf face into a font service: both overloads hand their result
 * to one helper, which keeps the opened font or logs the error and builds the fallback with the
 * same options.
 */
#include "engine/backends/FontFactory.h"

#include "engine/backends/SdlTtfFont.h"
#include "engine/log/Debug.h"
#include "engine/render/FallbackFont.h"

namespace engine
{

namespace
{

std::unique_ptr<IFontService> FontOrFallback(SdlTtfFont::OpenResult pResult, const FontOptions& pOptions)
{
    if (pResult.mFont)
    {
        // Moved out because the service has a single owner.
        return std::move(pResult.mFont);
    }
    Debug::LogError("{}; text uses the built-in font.", pResult.mError);
    return std::make_unique<FallbackFont>(pOptions);
}

} // namespace

std::unique_ptr<IFontService> MakeFontService(const FontOptions& pOptions)
{
    return FontOrFallback(SdlTtfFont::TryOpen(nullptr, pOptions), pOptions);
}

std::unique_ptr<IFontService> MakeFontService(const FontFile& pFile, const FontOptions& pOptions)
{
    return FontOrFallback(SdlTtfFont::TryOpen(&pFile, pOptions), pOptions);
}

} // namespace engine
