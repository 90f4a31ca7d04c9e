#pragma once
/// RenderTexture: a picture that a renderer draws a view into during the frame, for the UI to show like any
/// texture. The render list names the target of each such pass (RenderList.h, TargetPass); the UI samples
/// Texture(). Back-ends that draw keep the drawn pixels on the GPU and show them wherever Texture() is
/// sampled; Texture() itself stays blank (transparent black), so a back-end that draws nothing, as the
/// null renderer, still has a valid texture to sample.

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine
{

class RenderTexture final : public Object
{
public:
    /// A pWidth x pHeight target; each side is limited to 1..Texture2D::kMaxSize.
    RenderTexture(int pWidth, int pHeight);

    /// Number of columns.
    int Width() const { return mTexture->Width(); }
    /// Number of rows.
    int Height() const { return mTexture->Height(); }

    /// Called before a frame draws into the target: gives it pWidth x pHeight texels (sides limited as
    /// in the constructor). A new size comes with a new blank Texture(); the same size keeps it.
    void SetSize(int pWidth, int pHeight);

    /// What the UI samples to show the target, of the target's size; the same texture until the size
    /// changes.
    const std::shared_ptr<Texture2D>& Texture() const { return mTexture; }

private:
    std::shared_ptr<Texture2D> mTexture;
};

} // namespace engine
