#pragma once
/// UIAvatarImage: shows a 3D model (a skin preview) inside a UI panel. The model is cloned under a
/// container whose height and depth follow the screen height, so that it keeps its place in the panel on
/// taller or shorter screens under a perspective UI camera. It is drawn through an engine ModelImage on
/// the same object (added when the first model is shown): into a render target the size of this object's
/// rect, shown in the rect in UI order, so the panel's fades, clipping and covering apply to it. That
/// view is orthographic in the object's own frame (canvas units around the rect's pivot), so the
/// container's place reads in those units; the shipped panels set OrthographicCamera.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <string>

namespace game
{

class UIAvatarImage : public engine::Component
{
    ENGINE_COMPONENT(UIAvatarImage)
public:
    /// Called by prefab loading and cloning; lists the layout fields and mCtn_Avatar.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called when the component is destroyed: removes the shown model.
    void OnDestroy() override;

    /// Removes the model shown before, clones the model at pPath (through ResourceManager) under
    /// mCtn_Avatar, keeps pScale and pRotation (Euler degrees), places it (ResetAvatar) and has the
    /// ModelImage on this object show it. The clone, or null when the path names no model or the container
    /// is missing (an error line then).
    engine::GameObject* LoadAvatar(std::string pPath, float pScale, engine::Vector3 pRotation);
    /// Removes the shown model, if any (at the end of the frame; the handle is empty at once, and the
    /// ModelImage shows nothing from the next drawn frame on).
    void UnloadAvatar();
    /// Places the shown model (nothing when there is none): unless OrthographicCamera, the container's
    /// height and depth from the screen height; the model at the container's origin with mRotation and a
    /// uniform mScale.
    void ResetAvatar();

    // NOLINTBEGIN(readability-identifier-naming): field names shared with the panel layouts.
    /// The UI camera is orthographic: the container keeps its place.
    bool OrthographicCamera = false;
    /// Reference screen height in pixels.
    float RefH = 2436.0f;
    /// Container height at the reference screen height.
    float YVal = -4.5f;
    /// Container depth at the reference screen height.
    float ZVal = 11.0f;
    /// Pixels of screen height per unit of height correction.
    float YFactor = 300.0f;
    /// Pixels of screen height per unit of depth correction.
    float ZFactor = 150.0f;
    /// Parent of the model.
    engine::Handle<engine::Transform> mCtn_Avatar;
    // NOLINTEND(readability-identifier-naming)

    /// The model shown, or none.
    engine::Handle<engine::GameObject> mAvatar;
    /// Uniform scale of the model.
    float mScale = 0.0f;
    /// Euler rotation of the model in degrees.
    engine::Vector3 mRotation{0.0f};
};

} // namespace game
