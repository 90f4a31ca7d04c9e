#pragma once
/// FortModel: the look of a fort for one type, skin and camp. Its three children are the looks of
/// levels 1, 2 and 3; exactly one is shown.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <array>
#include <string>

namespace game
{

class FortModel : public engine::Component
{
    ENGINE_COMPONENT(FortModel)
public:
    /// The three level looks, child k being the look of level k + 1; filled when the model wakes.
    std::array<engine::Handle<engine::GameObject>, 3> mModels;
    /// The level shown; -1 until the first SetLevel.
    int mCurrentLevel = -1;
    /// The burst a capture throws, in this model's camp colour (a resource path; empty for none).
    std::string mCaptureBurst;

    /// Peak scale of the capture pop and the pop's whole length in seconds.
    static constexpr float kPopScale = 1.15f;
    static constexpr float kPopSeconds = 0.25f;
    /// Height above the ground the capture burst starts at.
    static constexpr float kBurstHeight = 1.5f;

    /// Called by prefab loading and cloning: mCaptureBurst.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// When the model is created: takes its first three children as the level looks (a model with fewer
    /// logs one error line and shows what it has).
    void Awake() override;
    /// Called by the fort after every level update: shows the look of pLevel only; a rise spawns
    /// "Prefabs/Effect/AddEffect", a fall "Prefabs/Effect/BarrackEffect" (none on the first call).
    void SetLevel(int pLevel);
    /// Called by the fort when it changes hands: the model pops (scale 1 -> kPopScale -> 1, eased, in
    /// kPopSeconds) and throws mCaptureBurst from kBurstHeight above where it stands.
    void Pop();
};

} // namespace game
