#include "battle/hud/HUDFort.h"

#include "engine/core/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace game
{

using namespace engine;

void HUDFort::Visit(FieldVisitor& pVisitor)
{
    HUDBase::Visit(pVisitor);
    pVisitor.Field("mGobMonster", mGobMonster);
    pVisitor.Field("mTxtTroops", mTxtTroops);
    pVisitor.Field("mGobSpades", mGobSpades);
    pVisitor.Field("mGobSlotRow", mGobSlotRow);
}

void HUDFort::Update()
{
    if (mBlinkFlipsLeft <= 0)
    {
        return;
    }
    mBlinkWait -= Time::DeltaTime();
    if (mBlinkWait > 0.0f)
    {
        return;
    }
    --mBlinkFlipsLeft;
    // Added, not set: the flips keep their pace whatever the frame times.
    mBlinkWait += kBlinkInterval;
    // BlinkSlots made the first flip (hidden), so flips that leave an even count show the row.
    ShowSlotRow(mBlinkFlipsLeft % 2 == 0);
}

void HUDFort::OnRelease()
{
    if (mBlinkFlipsLeft > 0)
    {
        mBlinkFlipsLeft = 0;
        ShowSlotRow(true);
    }
}

void HUDFort::BlinkSlots()
{
    if (!mGobSlotRow)
    {
        return;
    }
    mBlinkFlipsLeft = kBlinkFlips - 1;
    mBlinkWait = kBlinkInterval;
    ShowSlotRow(false);
}

void HUDFort::ShowSlotRow(bool pShow)
{
    if (GameObject* row = mGobSlotRow.Get())
    {
        row->SetActive(pShow);
    }
}

void HUDFort::ShowMonster(bool pShow)
{
    if (GameObject* badge = mGobMonster.Get())
    {
        badge->SetActive(pShow);
    }
}

void HUDFort::RefreshTroops(std::string pTroops)
{
    Text* text = mTxtTroops.Get();
    if (text == nullptr)
    {
        return;
    }
    const bool changed = text->mText != pTroops;
    text->mText = std::move(pTroops);
    if (!changed)
    {
        return;
    }
    Transform& transform = text->GetTransform();
    Tweens::Kill(transform);
    transform.SetLocalScale(Vector3(kTickScale, kTickScale, 1.0f));
    Tweens::Scale(transform, Vector3(1.0f), kTickSeconds).SetEase(Ease::OutQuad);
}

void HUDFort::RefreshSpadeCount(int pActiveCount, int pTotalCount)
{
    const int icons = static_cast<int>(mGobSpades.size());
    const int total = std::clamp(pTotalCount, 0, icons);
    // Clamped against the already clamped total, so total - active cannot go negative. With 5
    // icons, 1 used and 3 in total, slots 0 to 2 show and spades stand in 0 and 1.
    const int active = std::clamp(pActiveCount, 0, total);
    for (int i = 0; i < icons; ++i)
    {
        GameObject* icon = mGobSpades[static_cast<std::size_t>(i)].Get();
        if (icon == nullptr)
        {
            continue;
        }
        // An icon placed straight on the label has no slot of its own: hiding its parent would hide the
        // label.
        Transform* slot = icon->GetTransform().Parent();
        if (slot != nullptr && slot != &GetTransform())
        {
            slot->GetGameObject().SetActive(i < total);
        }
        icon->SetActive(i < total - active);
    }
}

} // namespace game
