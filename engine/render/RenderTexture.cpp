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
    : mWidth(TargetSide(pWidth)), mHeight(TargetSide(pHeight)),
      mTexture(std::make_shared<Texture2D>(mWidth, mHeight))
{
}

void RenderTexture::SetSize(int pWidth, int pHeight)
{
    const int width = TargetSide(pWidth);
    const int height = TargetSide(pHeight);
    if (width == mWidth && height == mHeight)
    {
        return;
    }
    mWidth = width;
    mHeight = height;
    mTexture = std::make_shared<Texture2D>(mWidth, mHeight);
}

} // namespace engine
