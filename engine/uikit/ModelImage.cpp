/*
 * Sets up an orthographic camera that frames a model inside a UI rect, and creates the texture it
 * is drawn into on first request.
 */
#include "engine/uikit/ModelImage.h"

#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

void ModelImage::Visit(FieldVisitor& pVisitor)
{
    Graphic::Visit(pVisitor);
    pVisitor.Field("mModel", mModel);
}

const std::shared_ptr<RenderTexture>& ModelImage::Target()
{
    if (!mTarget)
    {
        mTarget = std::make_shared<RenderTexture>(1, 1);
    }
    return mTarget;
}

Matrix4 ModelImage::ViewMatrix() const
{
    return glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.0f, kDepth)) *
           glm::inverse(GetTransform().LocalToWorldMatrix());
}

Matrix4 ModelImage::ProjectionMatrix() const
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        return Matrix4(1.0f);
    }
    const Rect own = rect->GetRect();
    // Written as negated comparisons so that a NaN size also gives identity.
    if (!(own.mWidth > 0.0f) || !(own.mHeight > 0.0f))
    {
        return Matrix4(1.0f);
    }
    // A point on the rect's plane has view depth 1000, the middle of 0..2000, so it lands at clip
    // depth 0.
    return glm::orthoLH_NO(own.mX, own.mX + own.mWidth, own.mY, own.mY + own.mHeight, 0.0f, 2.0f * kDepth);
}

Vector3 ModelImage::ViewerPosition() const
{
    return Vector3(GetTransform().LocalToWorldMatrix() * Vector4(0.0f, 0.0f, -kDepth, 1.0f));
}

} // namespace engine
