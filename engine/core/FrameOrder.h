#pragma once
/// The fixed order of one engine frame. Every system that runs per frame has exactly one slot here.
///
///  1. Time      frame time from the clock; scaled by the global time scale; frame count + 1; the audio
///               service hears the real frame time.
///  2. Input     the pointer and key state of this frame (real device or input script).
///  3. Physics   trigger step; begin-contacts are collected, then dispatched in a stable order. A frame
///               without scaled time (time scale 0) has no trigger step.
///  4. Start     Start() of components that became active and enabled since the last frame.
///  5. Update    Update() of every active, enabled, started component, in creation order.
///  6. Late      LateUpdate() in the same order.
///  7. Tweens    every running tween advances (scaled or unscaled time, per tween).
///  8. Destroy   deferred and due delayed destroys; OnDisable/OnDestroy run, handles turn empty.
///  9. Scene     a scene load requested during the frame: the old scene goes, the new one is built.
/// 10. Render    the renderer draws the frame (nothing in headless runs); then saved records held
///               while another program locks the data file get one try without waiting.
///
/// Components added during a frame get their Start at slot 4 of the next frame, then their first Update.

namespace engine
{

enum class FrameStage
{
    Time,
    Input,
    Physics,
    Start,
    Update,
    LateUpdate,
    Tweens,
    Destroy,
    SceneLoad,
    Render,
    Idle,
};

} // namespace engine
