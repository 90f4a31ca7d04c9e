#pragma once
/// Tweens: values animated over time, with eases, delays, loops, sequences and completion callbacks.
/// A tween holds a handle to its target object; once the target is destroyed the tween is killed
/// without touching it or running its callbacks. Tweens advance at the tween stage of the frame.
///
///     Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBounce).SetDelay(0.2f).OnComplete(fn);
///     Sequence s = Tweens::CreateSequence();
///     s.Append(Tweens::Move(t, a, 0.5f)).Join(Tweens::Fade(image, 1,
///     0.5f)).AppendInterval(1).OnComplete(fn);

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine
{

class Transform;
struct TweenCore; // the manager's record of one tween or sequence

enum class LoopType
{
    Restart, ///< every loop plays from start to end
    Yoyo,    ///< odd loops play backwards
};

/// A reference to a running tween or sequence; reads as inactive once it completed or was killed.
class TweenHandle
{
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenCore> pCore) : mCore(std::move(pCore)) {}

    /// Ease of the whole tween (for sequences: of the sequence's timeline). Default OutQuad.
    TweenHandle& SetEase(Ease pEase);
    /// Seconds to wait before the first loop; start values are read when the delay is over.
    TweenHandle& SetDelay(float pSeconds);
    /// Number of loops (-1: forever) and how they repeat. Default 1, Restart.
    TweenHandle& SetLoops(int pLoops, LoopType pType = LoopType::Restart);
    /// Runs pCallback once when the last loop ends (not when killed, not when the target is gone).
    TweenHandle& OnComplete(std::function<void()> pCallback);
    /// Counts unscaled time when pIgnoreTimeScale (keeps running while the time scale is 0).
    TweenHandle& SetUpdate(bool pIgnoreTimeScale);
    /// Associates the tween with pTarget for Tweens::Kill(pTarget) (set by the shortcuts already).
    TweenHandle& SetTarget(const Object& pTarget);

    /// Whether it is still running (or waiting for its delay / paused).
    bool IsActive() const;
    /// Whether it is active and not paused.
    bool IsPlaying() const;
    void Pause();
    void Play();
    /// Stops it; with pComplete it first jumps to the end and runs OnComplete.
    void Kill(bool pComplete = false);
    /// Elapsed time of the current loop (excluding delay).
    float Elapsed() const;
    /// Length of one loop in seconds.
    float Duration() const;

    const std::shared_ptr<TweenCore>& Core() const { return mCore; }

private:
    std::shared_ptr<TweenCore> mCore;
};

/// A timeline of tweens: Append plays after what is there, Join with the last appended, Insert at a time.
/// Tweens added to a sequence are driven by it and no longer run on their own.
class Sequence
{
public:
    Sequence() = default;
    explicit Sequence(TweenHandle pHandle) : mHandle(std::move(pHandle)) {}

    Sequence& Append(const TweenHandle& pTween);
    Sequence& Join(const TweenHandle& pTween);
    Sequence& Insert(float pAtSeconds, const TweenHandle& pTween);
    Sequence& AppendInterval(float pSeconds);
    Sequence& PrependInterval(float pSeconds);
    Sequence& AppendCallback(std::function<void()> pCallback);
    Sequence& SetLoops(int pLoops, LoopType pType = LoopType::Restart);
    Sequence& SetDelay(float pSeconds);
    Sequence& SetUpdate(bool pIgnoreTimeScale);
    Sequence& OnComplete(std::function<void()> pCallback);

    bool IsActive() const { return mHandle.IsActive(); }
    bool IsPlaying() const { return mHandle.IsPlaying(); }
    void Kill(bool pComplete = false) { mHandle.Kill(pComplete); }
    float Duration() const { return mHandle.Duration(); }
    const TweenHandle& Handle() const { return mHandle; }

private:
    TweenHandle mHandle;
};

/// Static entry to the current engine's tweens.
class Tweens
{
public:
    /// Generic float tween from the getter's value (read at start) to pEnd; pSet runs only while pTarget
    /// lives.
    static TweenHandle To(const Object& pTarget, std::function<float()> pGet, std::function<void(float)> pSet,
                          float pEnd, float pDuration);
    static TweenHandle To(const Object& pTarget, std::function<Vector2()> pGet,
                          std::function<void(Vector2)> pSet, Vector2 pEnd, float pDuration);
    static TweenHandle To(const Object& pTarget, std::function<Vector3()> pGet,
                          std::function<void(Vector3)> pSet, Vector3 pEnd, float pDuration);
    static TweenHandle To(const Object& pTarget, std::function<Color()> pGet, std::function<void(Color)> pSet,
                          Color pEnd, float pDuration);

    /// World position of pTransform to pEnd.
    static TweenHandle Move(Transform& pTransform, Vector3 pEnd, float pDuration);
    /// World Y only.
    static TweenHandle MoveY(Transform& pTransform, float pEndY, float pDuration);
    /// Local position to pEnd.
    static TweenHandle LocalMove(Transform& pTransform, Vector3 pEnd, float pDuration);
    /// Local scale to pEnd (or to a uniform pEnd).
    static TweenHandle Scale(Transform& pTransform, Vector3 pEnd, float pDuration);
    static TweenHandle Scale(Transform& pTransform, float pEnd, float pDuration);

    /// An empty sequence, running from the next tween stage.
    static Sequence CreateSequence();

    /// Kills every tween whose target is pTarget; with pComplete they jump to their end first.
    /// Returns how many were killed.
    static int Kill(const Object& pTarget, bool pComplete = false);
    /// Kills every tween.
    static void KillAll();
    /// Number of running tweens and sequences (sequence members not counted separately).
    static int ActiveCount();
};

} // namespace engine
