#pragma once
/// HUDBase: a screen-space label that stands above one world object. The label is placed once, when it is
/// given its target (Init) or a new height (RefreshHeight); it does not follow its target every frame.
///
/// Its member Destroy() releases the label to whoever owns it (a pool keeps the object for reuse); it is
/// not engine destruction, and it hides engine::Object::Destroy inside this class and those derived from
/// it, where an object is removed with engine::Object::Destroy(...) spelled out. For the same reason the
/// hook that Destroy() runs is OnRelease(), not engine::Component::OnDestroy(), which still means that
/// the label object itself is going away (its owner's scene unloads).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"

#include <functional>

namespace game
{

class HUDBase : public engine::Component
{
    ENGINE_COMPONENT(HUDBase)
public:
    /// Called by the engine when the label object is first active: takes the label's RectTransform and
    /// runs OnAwake(); without one it logs "RectTransform is invalid." and runs nothing.
    void Awake() override;

    /// Called by prefab loading and cloning: mLift.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Called by the owner to give the label its target: a null target logs "Target is invalid." and
    /// changes nothing; otherwise the label keeps the four values, becomes active and is placed above the
    /// target, then OnInit() runs.
    void Init(engine::Transform* pTargetTrans, engine::Canvas* pRootCanvas, engine::Camera* pCamera,
              float pHOffset);
    /// Called after Init or a height change: moves the label to the canvas point over the target's world
    /// position raised by mHOffset; nothing without a target or a camera, and the label keeps its position
    /// when the screen point cannot be mapped into the root canvas.
    void Refresh();
    /// Called when the target's label should stand at another height: sets mHOffset, then Refresh().
    void RefreshHeight(float pHeight);
    /// Called when the target no longer needs its label: an active label lets go of its target, runs
    /// OnRelease() and hands itself to DelDestroy; an inactive one does nothing, so releasing twice is
    /// harmless. The object is not destroyed.
    void Destroy();

    /// Whether the label has a live target.
    bool HasTarget() const { return !mTargetTrans.IsEmpty(); }
    /// The target, or null.
    engine::Transform* TargetTrans() const { return mTargetTrans.Get(); }

    /// Called by Init (with the new target) and Destroy (with null); sets mTargetTrans.
    virtual void ResetTarget(engine::Transform* pTargetTrans);
    /// Called once from Awake when the label has its RectTransform.
    virtual void OnAwake() {}
    /// Called at the end of a successful Init, after the label was placed.
    virtual void OnInit() {}
    /// Called by Destroy after the target was dropped and before DelDestroy runs.
    virtual void OnRelease() {}

    /// Run by Destroy with the released label; set by the panel that owns the label.
    std::function<void(HUDBase&)> DelDestroy;
    /// The label's own RectTransform, taken at Awake.
    engine::Handle<engine::RectTransform> mRectTrans;
    /// The world object the label stands above.
    engine::Handle<engine::Transform> mTargetTrans;
    /// The root UI canvas whose rectangle the label's position is expressed in.
    engine::Handle<engine::Canvas> mRootCanvas;
    /// The world camera that sees the target.
    engine::Handle<engine::Camera> mCamera;
    /// Height of the label above the target, in world units along +y.
    float mHOffset = 0.0f;
    /// How far the label's point stands off the ground (world units along -z, out of the board), set on the
    /// template: the top of what it labels, so under a tilted camera the label clears the target's roof.
    float mLift = 0.0f;
    /// True from a successful Init until Destroy.
    bool mIsActive = false;
};

} // namespace game
