/*
 * Builds tween records and queues them with the current engine's manager. MakeValueTween puts the
 * accessors, start and end into one ValueTrack shared by the record's two closures: DelReadStart
 * fills in the start when playback begins, and DelWrite later turns eased progress into a value
 * for the setter. The To overloads fix the value type, and the transform shortcuts are To calls
 * with accessors for one property. Killing and counting are passed on to the manager.
 */
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine
{
namespace
{

template <class T> T Interpolate(const T& pFrom, const T& pTo, float pProgress)
{
    // Progress is not clamped, so an ease that overshoots carries through: from 2 to 4 at 1.1
    // gives 4.2.
    return pFrom + (pTo - pFrom) * pProgress;
}

template <> Color Interpolate(const Color& pFrom, const Color& pTo, float pProgress)
{
    return mathf::LerpUnclamped(pFrom, pTo, pProgress);
}

/// Start, end and accessors of one value tween, shared by the record's closures.
template <class T> struct ValueTrack
{
    std::function<T()> DelGet;
    std::function<void(T)> DelSet;
    T mStart{};
    T mEnd{};
};

template <class T>
TweenHandle MakeValueTween(const Object& pTarget, std::function<T()> pGet, std::function<void(T)> pSet,
                           T pEnd, float pDuration)
{
    auto core = std::make_shared<TweenCore>();
    core->mTarget = pTarget.Anchor();
    // A negative length becomes 0, which makes the first Advance after the delay write the end
    // value and finish.
    core->mDuration = std::max(pDuration, 0.0f);
    // Shared rather than captured by value: with separate copies, the start read by one closure
    // would never reach the other.
    auto track = std::make_shared<ValueTrack<T>>();
    track->DelGet = std::move(pGet);
    track->DelSet = std::move(pSet);
    track->mEnd = pEnd;
    core->DelReadStart = [track]
    {
        // Without a getter the start stays at the value-initialized T, which is 0 for a float.
        if (track->DelGet)
        {
            track->mStart = track->DelGet();
        }
    };
    core->DelWrite = [track](float pProgress)
    {
        if (!track->DelSet)
        {
            return;
        }
        // The ends are written as given, without rounding through the interpolation.
        if (pProgress == 1.0f)
        {
            track->DelSet(track->mEnd);
        }
        else if (pProgress == 0.0f)
        {
            track->DelSet(track->mStart);
        }
        else
        {
            track->DelSet(Interpolate(track->mStart, track->mEnd, pProgress));
        }
    };
    // The manager becomes a second owner, so the tween runs on even if the caller drops the
    // handle. Add only queues it, which leaves time for chained settings such as SetDelay before
    // the first step.
    Engine::Get().GetTweens().Add(core);
    return TweenHandle(std::move(core));
}

} // namespace

TweenHandle Tweens::To(const Object& pTarget, std::function<float()> pGet, std::function<void(float)> pSet,
                       float pEnd, float pDuration)
{
    return MakeValueTween<float>(pTarget, std::move(pGet), std::move(pSet), pEnd, pDuration);
}

TweenHandle Tweens::To(const Object& pTarget, std::function<Vector2()> pGet,
                       std::function<void(Vector2)> pSet, Vector2 pEnd, float pDuration)
{
    return MakeValueTween<Vector2>(pTarget, std::move(pGet), std::move(pSet), pEnd, pDuration);
}

TweenHandle Tweens::To(const Object& pTarget, std::function<Vector3()> pGet,
                       std::function<void(Vector3)> pSet, Vector3 pEnd, float pDuration)
{
    return MakeValueTween<Vector3>(pTarget, std::move(pGet), std::move(pSet), pEnd, pDuration);
}

TweenHandle Tweens::To(const Object& pTarget, std::function<Color()> pGet, std::function<void(Color)> pSet,
                       Color pEnd, float pDuration)
{
    return MakeValueTween<Color>(pTarget, std::move(pGet), std::move(pSet), pEnd, pDuration);
}

// The shortcuts reach the transform through a handle; the tween never calls them once it is gone.

TweenHandle Tweens::Move(Transform& pTransform, Vector3 pEnd, float pDuration)
{
    // Captured by value in both lambdas, since they outlive this call and the reference parameter.
    const Handle<Transform> target(pTransform);
    return To(
        pTransform, [target] { return target ? target->Position() : Vector3(0.0f); },
        [target](Vector3 pValue)
        {
            if (target)
            {
                target->SetPosition(pValue);
            }
        },
        pEnd, pDuration);
}

TweenHandle Tweens::MoveY(Transform& pTransform, float pEndY, float pDuration)
{
    const Handle<Transform> target(pTransform);
    return To(
        pTransform, [target] { return target ? target->Position().y : 0.0f; },
        [target](float pValue)
        {
            if (target)
            {
                // The position is read anew on each write and only y replaced, so changes made to
                // x and z during the tween are kept.
                Vector3 position = target->Position();
                position.y = pValue;
                target->SetPosition(position);
            }
        },
        pEndY, pDuration);
}

TweenHandle Tweens::LocalMove(Transform& pTransform, Vector3 pEnd, float pDuration)
{
    const Handle<Transform> target(pTransform);
    return To(
        pTransform, [target] { return target ? target->LocalPosition() : Vector3(0.0f); },
        [target](Vector3 pValue)
        {
            if (target)
            {
                target->SetLocalPosition(pValue);
            }
        },
        pEnd, pDuration);
}

TweenHandle Tweens::Scale(Transform& pTransform, Vector3 pEnd, float pDuration)
{
    const Handle<Transform> target(pTransform);
    return To(
        pTransform, [target] { return target ? target->LocalScale() : Vector3(1.0f); },
        [target](Vector3 pValue)
        {
            if (target)
            {
                target->SetLocalScale(pValue);
            }
        },
        pEnd, pDuration);
}

TweenHandle Tweens::Scale(Transform& pTransform, float pEnd, float pDuration)
{
    // Each axis runs from its own start, so the scale is uniform only at the end: (1, 2, 1) to 3
    // passes (2, 2.5, 2) at progress 0.5.
    return Scale(pTransform, Vector3(pEnd), pDuration);
}

Sequence Tweens::CreateSequence()
{
    auto core = std::make_shared<TweenCore>();
    // The duration is still 0, and a sequence advanced in that state finishes at once, so it has
    // to be filled before the next step.
    core->mIsSequence = true;
    // Replaces the record's OutQuad default so that timeline seconds match elapsed seconds: 0.5 s
    // into a 2 s timeline is progress 0.25, drawn at 0.5 s. Another ease would bend the timing of
    // the nested tweens.
    core->mEase = Ease::Linear;
    Engine::Get().GetTweens().Add(core);
    return Sequence(TweenHandle(std::move(core)));
}

int Tweens::Kill(const Object& pTarget, bool pComplete)
{
    // Tweens are matched by anchor pointer, the same one MakeValueTween stored in mTarget.
    return Engine::Get().GetTweens().Kill(pTarget.Anchor(), pComplete);
}

void Tweens::KillAll()
{
    Engine::Get().GetTweens().KillAll();
}

int Tweens::ActiveCount()
{
    return static_cast<int>(Engine::Get().GetTweens().ActiveCount());
}

} // namespace engine
