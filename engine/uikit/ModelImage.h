#pragma once
/// ModelImage: a UI graphic that shows a 3-D model inside its rect. Each frame the renderer draws the
/// meshes under mModel into the image's own render target, sized to the rect in screen pixels, and then
/// shows the target in the rect in its place in the UI order: the model is clipped to the rect, faded by
/// the canvas groups above it and covered by later UI, like any image.
///
/// The view is an orthographic camera in the image object's own frame, looking along +Z at the rect from
/// kDepth in front of it: positions under the object read as canvas units around the rect's pivot (as
/// the rect itself does), the rect spans the whole target, and kDepth canvas units in front of and behind
/// the rect's plane are seen. It needs no camera, so it shows in overlay canvases too.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/uikit/Graphic.h"

#include <memory>

namespace engine
{

class ModelImage : public Graphic
{
    ENGINE_COMPONENT(ModelImage)
public:
    /// Canvas units the view reaches in front of and behind the rect's plane.
    static constexpr float kDepth = 1000.0f;

    /// The model is a picture: pointer hits pass through it unless a layout says otherwise.
    ModelImage() { mRaycastTarget = false; }

    /// Called by prefab loading and cloning; lists the graphic's fields and mModel.
    void Visit(FieldVisitor& pVisitor) override;

    /// Root of the model shown (its meshes and those of its active children); none shows nothing.
    Handle<Transform> mModel;

    /// Called by the renderer's scene walk: the target the model is drawn into, made on first use and kept
    /// for the image's life.
    const std::shared_ptr<RenderTexture>& Target();
    /// World-to-view matrix of the preview camera (the object's own frame, moved kDepth back).
    Matrix4 ViewMatrix() const;
    /// View-to-clip matrix: the rect's own space onto the whole target, depth -kDepth..kDepth around the
    /// rect's plane; identity while the image has no rect or an empty one.
    Matrix4 ProjectionMatrix() const;
    /// World position of the preview camera.
    Vector3 ViewerPosition() const;

private:
    std::shared_ptr<RenderTexture> mTarget;
};

} // namespace engine
