#pragma once
/// ParticleSystem: a simple effect (sparks, smoke, a burst) described by a few numbers; the renderer
/// draws particles from them while the system plays. Headless it is only the playing state and the time.
///
/// A system plays on scaled time from Play until Stop or, when it does not loop, until its time reaches
/// mDuration. Its time only advances while it is active and enabled.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine
{

class FieldVisitor;

class ParticleSystem final : public Component
{
    ENGINE_COMPONENT(ParticleSystem)
public:
    /// Seconds one run lasts; a looping system starts over after it instead of stopping.
    float mDuration = 1.0f;
    /// Whether the effect repeats until stopped.
    bool mLoop = false;
    /// Whether the system starts playing when it wakes (in every copy too).
    bool mPlayOnAwake = true;
    /// Colour of the particles.
    Color mColor = Color::White();
    /// Size of a particle when emitted, in world units.
    float mStartSize = 0.3f;
    /// Particles emitted per second while playing.
    float mRate = 20.0f;
    /// Speed of a particle when emitted, in world units per second.
    float mSpeed = 1.0f;

    /// Called by prefab loading and cloning: every field above under its own name.
    void Visit(FieldVisitor& pVisitor) override;
    /// Called once when the object is first active: lists the system for the renderer and plays it (not
    /// its children, which decide for themselves) when mPlayOnAwake is set.
    void Awake() override;
    /// Called when the system is destroyed after waking: takes it off the renderer's list.
    void OnDestroy() override;
    /// Called every frame while active and enabled: advances the time of a playing system by the scaled
    /// frame time, and stops a non-looping one whose time has reached mDuration.
    void Update() override;

    /// Called by game code: starts this system from time 0 unless it is already playing, and with
    /// pWithChildren every ParticleSystem on its object and its descendants, inactive ones included.
    void Play(bool pWithChildren = true);
    /// Called by game code: stops this system (its time stays where it got to), and with pWithChildren
    /// every ParticleSystem on its object and its descendants, inactive ones included.
    void Stop(bool pWithChildren = true);
    /// Whether the system is playing.
    bool IsPlaying() const { return mPlaying; }
    /// Scaled seconds since the system last started playing; for a looping system it keeps growing
    /// past mDuration.
    float Time() const { return mTime; }

private:
    void PlaySelf();

    bool mPlaying = false;
    float mTime = 0.0f;
};

} // namespace engine
