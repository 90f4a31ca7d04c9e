/*
 * Keeps a render target's size in a blank Texture2D, which is replaced only when the limited size
 * changes.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine
{

namespace
{

int TargetSide(int pSide)
{
    return std::clamp(pSide, 1, Texture2D::kMaxSize);
}

} // namespace

RenderTexture::RenderTexture(int pWidth, int pHeight)
    : mTexture(std::make_shared<Texture2D>(TargetSide(pWidth), TargetSide(pHeight)))
{
}

void RenderTexture::SetSize(int pWidth, int pHeight)
{
    const int width = TargetSide(pWidth);
    const int height = TargetSide(pHeight);
    // Limited sides are compared, so asking a 1 x 1 target for 0 x 0 keeps its texture.
    if (width != Width() || height != Height())
    {
        mTexture = std::make_shared<Texture2D>(width, height);
    }
}

} // namespace engine
