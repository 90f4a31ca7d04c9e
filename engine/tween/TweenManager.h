#pragma once
/// TweenManager: the engine's list of running tweens, advanced once per frame at the tween stage.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{

struct TweenCore;
struct ObjectAnchor;

/// Owned by the engine; the Tweens facade adds to it and the engine steps it at the tween stage.
class TweenManager
{
public:
    /// Starts with no tweens.
    TweenManager();
    /// Kills what is left, without callbacks.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every tween by the scaled or unscaled delta, as each asks. Tweens created during the step
    /// start at the next step.
    void Step(float pDeltaTime, float pUnscaledDeltaTime);
    /// Adds a new tween (or sequence) record; it starts at the next step.
    void Add(std::shared_ptr<TweenCore> pCore);
    /// Kills every tween without callbacks.
    void KillAll();
    /// Kills every tween (or tween nested in a sequence) whose target anchor is pAnchor; with pComplete
    /// they jump to their end and run OnComplete. Returns how many were killed.
    int Kill(const std::shared_ptr<ObjectAnchor>& pAnchor, bool pComplete);
    /// Running tweens and sequences.
    std::size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> mTweens;
    std::vector<std::shared_ptr<TweenCore>> mIncoming;
    int mStepDepth = 0; // while above 0, mTweens is only marked, never shrunk
};

} // namespace engine
