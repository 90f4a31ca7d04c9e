#pragma once
/// ShakeCamera: the battle camera's shake. Any code may raise the shared request; the camera on the same
/// object then shakes the view for setShakeTime seconds of scaled time with one heavy vibration, and
/// clears the request when the shake ends. A request raised while a shake runs merges into it.
///
/// The shake moves the camera's normalised viewport rectangle (Camera::mViewportRect), so the renderer must
/// read that rectangle every frame it draws the camera (Camera::PixelRect) for the view to shake.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine
{
class Camera;
class FieldVisitor;
} // namespace engine

namespace game
{

class ShakeCamera : public engine::Component
{
    ENGINE_COMPONENT(ShakeCamera)
public:
    /// Offset scale of every shake: a fraction of the screen.
    static constexpr float kShakeDelta = 0.005f;
    /// What frameTime is rearmed to: above 1 / shakeFps at the defaults, so a shake's first frame jumps.
    static constexpr float kFirstFrameTime = 0.03f;

    // NOLINTBEGIN(readability-identifier-naming): the field names of the game's camera template.
    /// Spread of the random offset.
    float shakeLevel = 3.0f;
    /// Length of one shake in seconds of scaled time.
    float setShakeTime = 0.5f;
    /// Offset changes per second.
    float shakeFps = 45.0f;
    /// The shake request of the current engine (false in a new engine): raised by any code, cleared by
    /// the camera when a shake ends.
    static bool& isshakeCamera();
    /// Working copy of shakeFps.
    float fps = 0.0f;
    /// Time left in the current shake.
    float shakeTime = 0.0f;
    /// Time since the last offset change.
    float frameTime = 0.0f;
    /// Offset scale, always kShakeDelta.
    float shakeDelta = kShakeDelta;
    /// The camera on the same object; empty when it has none (the shake then only keeps time).
    engine::Handle<engine::Camera> selfCamera;
    // NOLINTEND(readability-identifier-naming)
    /// The current shake has already vibrated.
    bool mHasVibrated = false;

    /// Called by prefab loading and cloning: shakeLevel, setShakeTime, shakeFps.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Before the first frame: finds the camera and arms the shake.
    void Start() override;
    /// Every frame: rearms while no shake is requested; otherwise vibrates once, moves the view on its
    /// beat and, once the shake's time is spent, resets the view and clears the request.
    void Update() override;

private:
    /// Ready for the next shake.
    void Rearm();
    /// Sets the camera's viewport when there is a camera.
    void SetViewport(engine::Rect pRect) const;
};

} // namespace game
