#pragma once
/// PngFile: writes a screenshot as a PNG image file.

#include "engine/render/Screenshot.h"

#include <string>

namespace engine
{

/// Writes pShot to pPath; false, with pError saying why in a few words, when the shot is empty or the file
/// cannot be written. A regular file (or a new name) is written beside the target and renamed over it once
/// every byte is stored, so a failure leaves what was there before and no partial file; a device or a pipe
/// (/dev/stdout) is written in place, every write checked.
bool WritePng(const Screenshot& pShot, const std::string& pPath, std::string& pError);

} // namespace engine
