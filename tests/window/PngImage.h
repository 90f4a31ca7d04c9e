#pragma once
/// PngImage: reads a PNG file back into a Screenshot, for tests that check the images the program writes.

#include "engine/render/Screenshot.h"

#include <string>

namespace window_testing
{

/// The image in pPath as RGBA rows from the top; empty when it cannot be read.
engine::Screenshot ReadPng(const std::string& pPath);

} // namespace window_testing
