/*
 * Builds UI geometry as one index list cut into texture batches, and empties and counts a frame's
 * passes. Use picks the batch, AddVertex hands out indices, and AddTriangle spends them on the
 * last batch.
 */
#include "engine/render/RenderList.h"

namespace engine
{

std::uint32_t UiLayer::Use(const std::shared_ptr<Texture2D>& pTexture)
{
    // Only the last batch is compared, so textures A, B, A open three batches and keep the drawing
    // order.
    if (mBatches.empty() || mBatches.back().mTexture != pTexture)
    {
        mBatches.push_back({pTexture, static_cast<std::uint32_t>(mIndices.size()), 0});
    }
    return static_cast<std::uint32_t>(mVertices.size());
}

std::uint32_t UiLayer::AddVertex(const UiVertex& pVertex)
{
    mVertices.push_back(pVertex);
    return static_cast<std::uint32_t>(mVertices.size() - 1);
}

void UiLayer::AddTriangle(std::uint32_t pA, std::uint32_t pB, std::uint32_t pC)
{
    // back() needs a batch, so triangles added before any Use get a plain-colour one.
    if (mBatches.empty())
    {
        Use(nullptr);
    }
    mIndices.push_back(pA);
    mIndices.push_back(pB);
    mIndices.push_back(pC);
    mBatches.back().mCount += 3;
}

void RenderList::Clear()
{
    mTargets.clear();
    mCameras.clear();
    mOverlay.clear();
}

std::size_t RenderList::MeshCount() const
{
    std::size_t count = 0;
    for (const CameraPass& pass : mCameras)
    {
        count += pass.mMeshes.size();
    }
    for (const TargetPass& pass : mTargets)
    {
        count += pass.mMeshes.size();
    }
    return count;
}

} // namespace engine
