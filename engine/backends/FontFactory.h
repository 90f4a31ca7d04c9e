#pragma once
/// The one call a program makes for its text: the CJK font fontconfig finds, drawn by SDL_ttf, or the
/// built-in FallbackFont when there is none, with one error line saying so.
///
/// Board labels (white in a dark rim) want a second service: MakeFontService(FontOptions::BoardText()).

#include "engine/backends/FontLookup.h"
#include "engine/render/FontOptions.h"
#include "engine/render/FontService.h"

#include <memory>

namespace engine
{

/// An SdlTtfFont on fontconfig's face, else a FallbackFont and one error line; never null.
std::unique_ptr<IFontService> MakeFontService(const FontOptions& pOptions = {});
/// The same on the face pFile names instead of fontconfig's.
std::unique_ptr<IFontService> MakeFontService(const FontFile& pFile, const FontOptions& pOptions = {});

} // namespace engine
