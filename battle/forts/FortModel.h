#pragma once
/// FortModel: the look of a fort for one type, skin and camp. Its three children are the looks of
/// levels 1, 2 and 3; exactly one is shown.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <array>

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

    /// When the model is created: takes its first three children as the level looks (a model with fewer
    /// logs one error line and shows what it has).
    void Awake() override;
    /// Called by the fort after every level update: shows the look of pLevel only; a rise spawns
    /// "Prefabs/Effect/AddEffect", a fall "Prefabs/Effect/BarrackEffect" (none on the first call).
    void SetLevel(int pLevel);
};

} // namespace game
