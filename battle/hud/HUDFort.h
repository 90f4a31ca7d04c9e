#pragma once
/// HUDFort: the label above a fort: its troop count, a row of spade slots (one per out-road the fort's
/// level allows, with a spade in each slot still free) and a badge while the fort holds a monster. The
/// fort sets the contents; the references come from the label template. The row blinks when the player
/// asks the fort for a road it has no free slot for, so the refusal shows on a screen that cannot vibrate.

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
    /// Time the slot row stays hidden, then shown, in one blink, in seconds.
    static constexpr float kBlinkInterval = 0.15f;
    /// Hidden-and-shown flips of one blink; even, so the row ends shown.
    static constexpr int kBlinkFlips = 6;
    /// The troop number's tick: its peak scale and its length in seconds.
    static constexpr float kTickScale = 1.2f;
    static constexpr float kTickSeconds = 0.16f;

    /// Called by prefab loading and cloning; lists the references below.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Every frame while a blink lasts: hides and shows the slot row in turn.
    void Update() override;
    /// Called when the label is released: a blink in progress stops with the row shown.
    void OnRelease() override;

    /// Called by the fort when it gains or loses its monster: shows or hides the badge (nothing without one).
    void ShowMonster(bool pShow);
    /// Called by the fort when its troops change: sets the troop text (nothing without one); a text that
    /// changes ticks: it swells to kTickScale and settles back in kTickSeconds.
    void RefreshTroops(std::string pTroops);
    /// Called by the fort with its out-road count and its level: the first pTotalCount slots are shown
    /// (clamped to the icons there are) and a spade stands in each of them beyond the pActiveCount used
    /// ones (clamped to the slots shown); missing icons are skipped.
    void RefreshSpadeCount(int pActiveCount, int pTotalCount);
    /// Called when a dig from the fort was refused because its slots are all used: the slot row blinks
    /// (kBlinkFlips flips kBlinkInterval apart, starting hidden, ending shown); a blink in progress starts
    /// over. Nothing without a row.
    void BlinkSlots();
    /// Whether a blink is in progress.
    bool IsBlinking() const { return mBlinkFlipsLeft > 0; }

    /// The monster badge.
    engine::Handle<engine::GameObject> mGobMonster;
    /// The troop count text.
    engine::Handle<engine::Text> mTxtTroops;
    /// The spade icons in row order; each icon's parent object is its slot.
    std::vector<engine::Handle<engine::GameObject>> mGobSpades;
    /// The row that holds the slots, which a blink hides and shows.
    engine::Handle<engine::GameObject> mGobSlotRow;

private:
    /// Shows or hides the slot row (nothing without one).
    void ShowSlotRow(bool pShow);

    /// Flips still to come in the blink in progress.
    int mBlinkFlipsLeft = 0;
    /// Seconds until the next flip.
    float mBlinkWait = 0.0f;
};

} // namespace game
