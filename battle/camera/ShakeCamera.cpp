/*
 * Jolts the view of the camera on this object while a request flag kept in the engine's state is
 * up. Update polls that flag every frame: idle frames only refill the timers from the tunable
 * fields, active frames run them down and offset the viewport, and the frame that uses up the time
 * restores the view and lowers the flag.
 */
#include "battle/camera/ShakeCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldVisitor.h"
#include "publisher/VibrateManager.h"
#include "publisher/VibrateType.h"

namespace game
{

namespace
{

struct ShakeRequest
{
    bool mRaised = false;
};

} // namespace

bool& ShakeCamera::isshakeCamera()
{
    return engine::Engine::Get().State<ShakeRequest>().mRaised;
}

void ShakeCamera::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("shakeLevel", shakeLevel);
    pVisitor.Field("setShakeTime", setShakeTime);
    pVisitor.Field("shakeFps", shakeFps);
}

void ShakeCamera::Start()
{
    selfCamera = GetComponent<engine::Camera>();
    Rearm();
}

void ShakeCamera::Rearm()
{
    fps = shakeFps;
    shakeTime = setShakeTime;
    frameTime = kFirstFrameTime;
    shakeDelta = kShakeDelta;
}

void ShakeCamera::SetViewport(engine::Rect pRect) const
{
    if (engine::Camera* camera = selfCamera.Get(); camera != nullptr)
    {
        camera->mViewportRect = pRect;
    }
}

void ShakeCamera::Update()
{
    bool& request = isshakeCamera();
    if (!request)
    {
        // Refilling on every idle frame means the next shake starts with full timers and picks up
        // edits to the fields.
        Rearm();
        return;
    }
    if (!mHasVibrated)
    {
        mHasVibrated = true;
        VibrateManager::Instance().Vibrate(VibrateType::Heavy, 1.0f);
    }
    // Scaled time: the shake holds while the game is paused.
    const float deltaTime = engine::Time::DeltaTime();
    if (shakeTime > 0.0f)
    {
        shakeTime -= deltaTime;
        frameTime += deltaTime;
        // At 0 changes a second the beat never comes (1 / 0 is infinite).
        if (fps != 0.0f && frameTime > 1.0f / fps)
        {
            frameTime = 0.0f;
            // A cosmetic draw: the services stream, so a shake never changes a match.
            const float r1 = engine::ServiceRandom::Range(0.0f, 1.0f);
            const float r2 = engine::ServiceRandom::Range(0.0f, 1.0f);
            // With shakeLevel 3 and shakeDelta 0.005, a draw of 0 gives -0.005, 0.5 gives 0.0025
            // and 1 gives 0.01.
            SetViewport(
                {shakeDelta * (shakeLevel * r1 - 1.0f), shakeDelta * (shakeLevel * r2 - 1.0f), 1.0f, 1.0f});
        }
    }
    // Tested apart from the branch above, so the frame that spends the time also resets the view,
    // overriding an offset just set.
    if (shakeTime <= 0.0f)
    {
        request = false;
        mHasVibrated = false;
        SetViewport({0.0f, 0.0f, 1.0f, 1.0f});
    }
}

} // namespace game
