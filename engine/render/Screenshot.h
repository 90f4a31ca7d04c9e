#pragma once
/// Screenshot: the pixels of one drawn frame as a renderer read them back, for files and for tests that
/// check what a player would see.

#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine
{

struct Screenshot
{
    int mWidth = 0;
    int mHeight = 0;
    /// Four bytes a pixel (R, G, B, A), rows from the top of the screen down, as image files store them.
    std::vector<std::uint8_t> mRgba;

    /// Whether the shot holds pixels.
    bool Empty() const { return mWidth <= 0 || mHeight <= 0; }
    /// The pixel at screen point (pX, pY), origin bottom-left as the engine's screen points; transparent
    /// black outside the shot.
    Color32 At(int pX, int pY) const
    {
        if (pX < 0 || pY < 0 || pX >= mWidth || pY >= mHeight)
        {
            return {};
        }
        const std::size_t at =
            (static_cast<std::size_t>(mHeight - 1 - pY) * static_cast<std::size_t>(mWidth) +
             static_cast<std::size_t>(pX)) *
            4;
        return {mRgba[at], mRgba[at + 1], mRgba[at + 2], mRgba[at + 3]};
    }
};

} // namespace engine
