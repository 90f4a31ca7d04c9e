#pragma once
/// Easing curves (the standard Penner equations): map normalised time 0..1 to progress.

namespace engine
{

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Progress of pEase at normalised time pT (clamped to 0..1); 0 at 0 and 1 at 1 for every ease.
float EvaluateEase(Ease pEase, float pT);

} // namespace engine
