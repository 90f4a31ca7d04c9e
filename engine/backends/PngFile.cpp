#include "engine/backends/PngFile.h"

// The one place the writer's implementation is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine
{

bool WritePng(const Screenshot& pShot, const std::string& pPath)
{
    if (pShot.Empty() || pShot.mRgba.size() < static_cast<std::size_t>(pShot.mWidth) * pShot.mHeight * 4)
    {
        return false;
    }
    return stbi_write_png(pPath.c_str(), pShot.mWidth, pShot.mHeight, 4, pShot.mRgba.data(),
                          pShot.mWidth * 4) != 0;
}

} // namespace engine
