/*
 * Each frame, reads the finger's drawing state and keeps a single ring object in step with it:
 * with a target the ring is placed and scaled, without one it is hidden but kept for the next
 * drawing. The swell is a sine of the time spent on the current target, so it starts again from
 * the plain size when the target changes.
 */
#include "battle/control/PathView.h"

#include "battle/control/Finger.h"
#include "battle/forts/FortBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"

#include <cmath>

namespace game
{

void PathView::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mRing", mRing);
    pVisitor.Field("mPulseSeconds", mPulseSeconds);
    pVisitor.Field("mPulseSpread", mPulseSpread);
}

void PathView::LateUpdate()
{
    if (!mFinger)
    {
        mFinger = GetComponent<Finger>();
    }
    const Finger* finger = mFinger.Get();
    const FortBase* target = finger != nullptr && finger->IsDrawing ? finger->mEndFort.Get() : nullptr;
    // The start fort can lie under the pointer while drawing, but a dig needs another fort to end
    // on, so it gets no ring.
    if (target != nullptr && target == finger->mStartFort.Get())
    {
        target = nullptr;
    }
    engine::GameObject* ring = mRingObject.Get();
    if (target == nullptr)
    {
        if (ring != nullptr && ring->ActiveSelf())
        {
            ring->SetActive(false);
        }
        mTarget = nullptr;
        return;
    }
    if (ring == nullptr)
    {
        const engine::GameObject* prefab = mRing.Get();
        if (prefab == nullptr)
        {
            return;
        }
        ring = engine::Instantiate(*prefab);
        mRingObject = ring;
    }
    if (mTarget != target)
    {
        mTarget = target;
        mShown = 0.0f;
    }
    mShown += engine::Time::DeltaTime();
    const float period = mPulseSeconds > 0.0f ? mPulseSeconds : 1.0f;
    // With 0.6 s and 0.08 the ring peaks at 1.08 after 0.15 s and is smallest, 0.92, after 0.45 s.
    const float swell = 1.0f + mPulseSpread * std::sin(mShown / period * 6.2831853f);
    engine::Transform& transform = ring->GetTransform();
    transform.SetPosition(target->GetTransform().Position());
    transform.SetLocalScale(engine::Vector3(swell, swell, 1.0f));
    if (!ring->ActiveSelf())
    {
        ring->SetActive(true);
    }
}

} // namespace game
