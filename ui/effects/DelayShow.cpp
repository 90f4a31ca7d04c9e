/*
 * Keeps one object hidden until a timed reveal. SetDelay, Show and Hide each cancel the pending
 * wait first, so the latest call decides whether mGoShow ends up visible.
 */
#include "ui/effects/DelayShow.h"

#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"

namespace game
{

using namespace engine;

void DelayShow::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mGoShow", mGoShow);
}

void DelayShow::Awake()
{
    SetShown(false);
}

void DelayShow::SetDelay(float pDelay)
{
    // Killed before the branch, so an earlier wait cannot fire after an immediate reveal.
    mPending.Kill();
    if (pDelay <= 0.0f)
    {
        SetShown(true);
        return;
    }
    // The completion callback captures a handle instead of this and tests Get before use, so it
    // does nothing if the component is gone.
    const Handle<DelayShow> self(this);
    // A tween of nothing that lasts the wait; killing it cancels the reveal.
    mPending = Tweens::To(
                   *this, [] { return 0.0f; }, [](float) {}, 1.0f, pDelay)
                   .SetEase(Ease::Linear)
                   .OnComplete(
                       [self]
                       {
                           if (DelayShow* delayShow = self.Get())
                           {
                               delayShow->SetShown(true);
                           }
                       });
}

void DelayShow::Show()
{
    mPending.Kill();
    SetShown(true);
}

void DelayShow::Hide()
{
    mPending.Kill();
    SetShown(false);
}

void DelayShow::SetShown(bool pShown)
{
    GameObject* target = mGoShow.Get();
    if (target == nullptr)
    {
        Debug::LogError("Target is invalid.");
        return;
    }
    target->SetActive(pShown);
}

} // namespace game
