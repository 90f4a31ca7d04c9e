/*
 * Switches a fort's look between its level children and plays the effects of level changes and
 * captures. Awake turns the children into handles that SetLevel then toggles, so it has to run
 * before the first SetLevel. Pop leaves the level alone and works on the model's own scale.
 */
#include "battle/forts/FortModel.h"

#include "battle/resources/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "storage/Const.h"

namespace game
{

void FortModel::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mCaptureBurst", mCaptureBurst);
}

void FortModel::Awake()
{
    engine::Transform& transform = GetTransform();
    if (transform.ChildCount() < static_cast<int>(mModels.size()))
    {
        engine::Debug::LogError("Fort model \"{}\" has {} level looks instead of 3.",
                                engine::Debug::Escaped(Name()), transform.ChildCount());
    }
    // Both bounds matter: with two children the third handle stays empty and SetLevel skips it,
    // while a fourth child is never taken.
    for (int k = 0; k < static_cast<int>(mModels.size()) && k < transform.ChildCount(); ++k)
    {
        mModels[static_cast<std::size_t>(k)] = &transform.GetChild(k)->GetGameObject();
    }
}

void FortModel::SetLevel(int pLevel)
{
    const int previous = mCurrentLevel;
    mCurrentLevel = pLevel;
    for (std::size_t k = 0; k < mModels.size(); ++k)
    {
        if (engine::GameObject* look = mModels[k].Get())
        {
            look->SetActive(static_cast<int>(k) + 1 == pLevel);
        }
    }
    // The first call finds -1 here, so the starting level appears without an effect. Going from 1
    // to 3 spawns one upgrade effect, not two.
    if (previous >= 1 && previous != pLevel)
    {
        const auto path = pLevel > previous ? Const::Path::FortUpgradeFx : Const::Path::FortDestroyFx;
        SpawnResource(path, GetTransform().Position(), engine::Quaternion(1, 0, 0, 0));
    }
}

void FortModel::Pop()
{
    engine::Transform& transform = GetTransform();
    // A second capture during a running pop must start from scale 1, not from a half-finished one.
    engine::Tweens::Kill(transform);
    transform.SetLocalScale(engine::Vector3(1.0f));
    const float half = kPopSeconds * 0.5f;
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::Scale(transform, kPopScale, half).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::Scale(transform, 1.0f, half).SetEase(engine::Ease::InQuad));
    if (!mCaptureBurst.empty())
    {
        // From the middle of the model, so the fort does not hide the burst's start.
        SpawnResource(mCaptureBurst, transform.Position() + engine::Vector3(0.0f, 0.0f, -kBurstHeight),
                      engine::Quaternion(1, 0, 0, 0));
    }
}

} // namespace game
