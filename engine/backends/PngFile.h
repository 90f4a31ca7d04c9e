#pragma once
/// PngFile: writes a screenshot as a PNG image file.

#include "engine/render/Screenshot.h"

#include <string>

namespace engine
{

/// Writes pShot to pPath; false (with nothing or a partial file left) when the shot is empty or the
/// file cannot be written.
bool WritePng(const Screenshot& pShot, const std::string& pPath);

} // namespace engine
