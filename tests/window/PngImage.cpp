/*
 * Compiles stb_image's decoder, for PNG alone, and copies what it loads into a Screenshot.
 */
#include "tests/window/PngImage.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace window_testing
{

engine::Screenshot ReadPng(const std::string& pPath)
{
    engine::Screenshot shot;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 forces RGBA output; channels still receives the file's own count, so it must not size
    // the buffer.
    stbi_uc* pixels = stbi_load(pPath.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr)
    {
        return shot;
    }
    shot.mWidth = width;
    shot.mHeight = height;
    // Widened before multiplying, so the byte count is not computed in int: 360 x 640 gives
    // 921600.
    shot.mRgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The pixels were copied above, so stb's buffer can go.
    stbi_image_free(pixels);
    return shot;
}

} // namespace window_testing
