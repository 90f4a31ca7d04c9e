#pragma once
/// PathView: what the player's drawing looks like beyond its dots. While a path is drawn and the pointer
/// is over a fort the path may end on, a ring in the camp's light colour lies around that fort and pulses,
/// so the player sees where the path will snap to on release. Sits beside the Finger it shows and only
/// reads it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class FieldVisitor;
class GameObject;
} // namespace engine

namespace game
{

class Finger;

class PathView : public engine::Component
{
    ENGINE_COMPONENT(PathView)
public:
    /// The ring's template (a flat shape centred on its origin); no ring without one.
    engine::Handle<engine::GameObject> mRing;
    /// Seconds of one swell and ebb of the ring.
    float mPulseSeconds = 0.6f;
    /// How far the ring swells, as a part of its size.
    float mPulseSpread = 0.08f;

    /// Called by prefab loading and cloning: mRing, mPulseSeconds, mPulseSpread.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// After the finger's frame: puts the ring around the target under the pointer, or hides it.
    void LateUpdate() override;

    /// The ring in the scene (made on first need); null before that or without a template.
    engine::GameObject* Ring() const { return mRingObject.Get(); }

private:
    engine::Handle<Finger> mFinger;
    engine::Handle<engine::GameObject> mRingObject;
    /// Seconds the ring has been shown on its current target.
    float mShown = 0.0f;
    /// The target the ring stands around.
    const void* mTarget = nullptr;
};

} // namespace game
