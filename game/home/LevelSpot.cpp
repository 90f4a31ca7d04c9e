/*
 * Turns two flags into a dot's pulse and its two signs, and can be called again on the same dot,
 * as a pulse that is still active is reused instead of a second one being stacked on it.
 */
#include "game/home/LevelSpot.h"

#include "engine/core/Transform.h"
#include "engine/resources/FieldVisitor.h"

namespace game
{

using namespace engine;

void LevelSpot::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mGoCurrentSign", mGoCurrentSign);
    pVisitor.Field("mGoPassedSign", mGoPassedSign);
}

void LevelSpot::InitSpot(bool pIsCurrent, bool pHasPassed)
{
    Transform& dot = GetTransform();
    // Covers the first call as well as a pulse that has ended. The scale is reset before the tween
    // is made so that the pulse starts from the dot's own size.
    if (!mDTCurrent.IsActive())
    {
        dot.SetLocalScale(Vector3(1.0f));
        mDTCurrent = Tweens::Scale(dot, kPulseScale, kPulseSeconds)
                         .SetEase(Ease::InOutSine)
                         .SetLoops(-1, LoopType::Yoyo);
    }
    if (pIsCurrent)
    {
        mDTCurrent.Play();
    }
    else
    {
        // A paused dot rests at its own size, not wherever the pulse was.
        mDTCurrent.Pause();
        dot.SetLocalScale(Vector3(1.0f));
    }
    if (GameObject* current = mGoCurrentSign.Get())
    {
        current->SetActive(pIsCurrent);
    }
    if (GameObject* passed = mGoPassedSign.Get())
    {
        passed->SetActive(pHasPassed);
    }
}

} // namespace game
