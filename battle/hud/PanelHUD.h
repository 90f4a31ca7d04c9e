#pragma once
/// PanelHUD: the full-screen layer of the battle's fort labels. It makes labels from its template as forts
/// ask for them and keeps the released ones, hidden, for the next fort. Labels are its children and go
/// with it.

#include "battle/hud/HUDBase.h"
#include "battle/hud/HUDFort.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "ui/BasePanel.h"

#include <vector>

namespace game
{

class PanelHUD : public BasePanel
{
    ENGINE_COMPONENT(PanelHUD)
public:
    /// Called by prefab loading and cloning; lists the template.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Called by the battle right after opening the panel: the canvas and camera every later label gets.
    void SetCanvasAndCamera(engine::Canvas* pCanvas, engine::Camera* pCamera);
    /// Called by a fort for its label: a shown label, placed pHOffset above pTargetTrans; null (after the
    /// error line of GetNewHUD) when no label can be made.
    HUDFort* ShowHUDFort(engine::Transform& pTargetTrans, float pHOffset);
    /// Called by ShowHUDFort: the first pooled label (taken out of the pool), else a new child made from the
    /// template, bound to return here when released and shown. Without a pooled label or a template it logs
    /// "HUD template is invalid." and returns null.
    HUDFort* GetNewHUD();
    /// Run through a label's DelDestroy when it is released: the label joins the pool once, hidden; a label
    /// already pooled, or one that is not a fort label, is left as it is.
    void OnHUDDestroy(HUDBase& pHUD);

    /// The fort label every new label is a copy of.
    engine::Handle<HUDFort> mTplFortHUD;
    /// Released labels ready for reuse, oldest first.
    std::vector<engine::Handle<HUDFort>> mHUDPool;
    /// The root UI canvas handed to every label.
    engine::Handle<engine::Canvas> mCvsRoot;
    /// The world camera handed to every label.
    engine::Handle<engine::Camera> mMainCam;

private:
    /// The oldest pooled label still alive, removed from the pool (dead entries are dropped); or null.
    HUDFort* TakePooled();
};

} // namespace game
