/*
 * Circulates fort labels between forts and a first-in, first-out pool. A request takes a pooled
 * label or clones the template, binds the release callback, shows the object and then initialises
 * it; releasing the label runs that callback, which pools and hides it. SetCanvasAndCamera has to
 * come before the first request, because Init stores both handles in the label and a later change
 * does not reach labels already handed out.
 */
#include "battle/hud/PanelHUD.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace game
{

using namespace engine;

void PanelHUD::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mTplFortHUD", mTplFortHUD);
}

void PanelHUD::SetCanvasAndCamera(Canvas* pCanvas, Camera* pCamera)
{
    mCvsRoot = Handle<Canvas>(pCanvas);
    mMainCam = Handle<Camera>(pCamera);
}

HUDFort* PanelHUD::ShowHUDFort(Transform& pTargetTrans, float pHOffset)
{
    HUDFort* hud = GetNewHUD();
    if (hud == nullptr)
    {
        return nullptr;
    }
    hud->Init(&pTargetTrans, mCvsRoot.Get(), mMainCam.Get(), pHOffset);
    return hud;
}

HUDFort* PanelHUD::GetNewHUD()
{
    HUDFort* hud = TakePooled();
    if (hud == nullptr)
    {
        const HUDFort* tpl = mTplFortHUD.Get();
        hud = tpl == nullptr ? nullptr : Instantiate(*tpl, &GetTransform());
        if (hud == nullptr)
        {
            Debug::LogError("HUD template is invalid.");
            return nullptr;
        }
    }
    // The callback holds a handle instead of a bare this, so a label released after the panel is
    // gone finds null and is not pooled.
    const Handle<PanelHUD> self(this);
    hud->DelDestroy = [self](HUDBase& pHUD)
    {
        if (PanelHUD* panel = self.Get())
        {
            panel->OnHUDDestroy(pHUD);
        }
    };
    hud->GetGameObject().SetActive(true);
    return hud;
}

void PanelHUD::OnHUDDestroy(HUDBase& pHUD)
{
    auto* fort = dynamic_cast<HUDFort*>(&pHUD);
    if (fort == nullptr)
    {
        return;
    }
    const Handle<HUDFort> entry(fort);
    // A second entry for one label would let two forts be given the same object.
    if (std::find(mHUDPool.begin(), mHUDPool.end(), entry) != mHUDPool.end())
    {
        return;
    }
    mHUDPool.push_back(entry);
    fort->GetGameObject().SetActive(false);
}

HUDFort* PanelHUD::TakePooled()
{
    // Labels destroyed with their objects read as empty; they are never handed out again.
    std::erase_if(mHUDPool, [](const Handle<HUDFort>& pEntry) { return pEntry.IsEmpty(); });
    if (mHUDPool.empty())
    {
        return nullptr;
    }
    HUDFort* hud = mHUDPool.front().Get();
    mHUDPool.erase(mHUDPool.begin());
    return hud;
}

} // namespace game
