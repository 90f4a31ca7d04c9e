#pragma once
/// HUDFort: the label above a fort: its troop count, a row of spade slots (one per out-road the fort's
/// level allows, with a spade in each slot still free) and a badge while the fort holds a monster. The
/// fort sets the contents; the references come from the label template.

#include "battle/hud/HUDBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/uikit/Text.h"

#include <string>
#include <vector>

namespace game
{

class HUDFort : public HUDBase
{
    ENGINE_COMPONENT(HUDFort)
public:
    /// Called by prefab loading and cloning; lists the three references below.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Called by the fort when it gains or loses its monster: shows or hides the badge (nothing without one).
    void ShowMonster(bool pShow);
    /// Called by the fort when its troops change: sets the troop text (nothing without one).
    void RefreshTroops(std::string pTroops);
    /// Called by the fort with its out-road count and its level: the first pTotalCount slots are shown
    /// (clamped to the icons there are) and a spade stands in each of them beyond the pActiveCount used
    /// ones (clamped to the slots shown); missing icons are skipped.
    void RefreshSpadeCount(int pActiveCount, int pTotalCount);

    /// The monster badge.
    engine::Handle<engine::GameObject> mGobMonster;
    /// The troop count text.
    engine::Handle<engine::Text> mTxtTroops;
    /// The spade icons in row order; each icon's parent object is its slot.
    std::vector<engine::Handle<engine::GameObject>> mGobSpades;
};

} // namespace game
