/*
 * Keeps an effect's playing flag and clock. Awake and Play both start through PlaySelf, Update
 * advances the clock, and stopping clears only the flag, so the last time stays readable until the
 * next start resets it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ComponentList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldVisitor.h"

namespace engine
{

void ParticleSystem::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mDuration", mDuration);
    pVisitor.Field("mLoop", mLoop);
    pVisitor.Field("mPlayOnAwake", mPlayOnAwake);
    pVisitor.Field("mColor", mColor);
    pVisitor.Field("mStartSize", mStartSize);
    pVisitor.Field("mRate", mRate);
    pVisitor.Field("mSpeed", mSpeed);
}

void ParticleSystem::Awake()
{
    ComponentList<ParticleSystem>::Of(*this).Join(*this);
    if (mPlayOnAwake)
    {
        PlaySelf();
    }
}

void ParticleSystem::OnDestroy()
{
    ComponentList<ParticleSystem>::Of(*this).Leave(*this);
}

void ParticleSystem::Update()
{
    if (!mPlaying)
    {
        return;
    }
    // The class's own Time() hides the engine's clock here.
    mTime += engine::Time::DeltaTime();
    // The clock is not cut back to mDuration: with a duration of 1, a step of 0.1 from 0.95 ends
    // at 1.05.
    if (!mLoop && mTime >= mDuration)
    {
        mPlaying = false;
    }
}

void ParticleSystem::PlaySelf()
{
    // Keeps a repeated Play from rewinding a running effect.
    if (!mPlaying)
    {
        mPlaying = true;
        mTime = 0.0f;
    }
}

void ParticleSystem::Play(bool pWithChildren)
{
    if (!pWithChildren)
    {
        PlaySelf();
        return;
    }
    // The search includes this object, so this system needs no separate start.
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
    {
        system->PlaySelf();
    }
}

void ParticleSystem::Stop(bool pWithChildren)
{
    if (!pWithChildren)
    {
        mPlaying = false;
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
    {
        system->mPlaying = false;
    }
}

} // namespace engine
