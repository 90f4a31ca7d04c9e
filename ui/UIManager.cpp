/*
 * Finds panels under the UI root and keeps the opened ones in a stack of handles. A request by
 * type goes through Lookup; OpenPanel or ClosePanel then runs the panel's own hook first and
 * settles stack and focus afterwards, since the hook may change either. Destroyed panels are
 * pruned before the stack is read, so its entries are used without a null check.
 */
#include "ui/UIManager.h"

#include "ui/PanelTips.h"

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/UiLayers.h"
#include "engine/uikit/UiRaycast.h"

#include <algorithm>

namespace game
{
using namespace engine;

BasePanel* UIManager::Lookup(std::type_index pType, Finder pFind)
{
    auto it = mUIDic.find(pType);
    if (it == mUIDic.end())
    {
        // A failed search is stored as an empty handle, so a panel added later is not found for a
        // type already asked for.
        it = mUIDic.emplace(pType, Handle<BasePanel>(pFind(GetGameObject()))).first;
    }
    return it->second.Get();
}

void UIManager::PruneList()
{
    std::erase_if(mUIList, [](const Handle<BasePanel>& pEntry) { return pEntry.IsEmpty(); });
}

void UIManager::OpenPanel(BasePanel* pPanel)
{
    if (pPanel == nullptr)
    {
        return;
    }
    const Handle<BasePanel> keep(pPanel);
    pPanel->Open();
    // OnOpen may have closed or destroyed things; work on what is left.
    PruneList();
    // Keeps a panel in the stack at most once: with [A, B], reopening A leaves [B], B loses focus,
    // and the push gives [B, A].
    std::erase_if(mUIList, [pPanel](const Handle<BasePanel>& pEntry) { return pEntry.Get() == pPanel; });
    if (!mUIList.empty())
    {
        mUIList.back()->Focus(false);
    }
    if (keep)
    {
        mUIList.push_back(keep);
    }
}

void UIManager::ClosePanel(BasePanel* pPanel)
{
    if (pPanel == nullptr)
    {
        return;
    }
    pPanel->Close();
    // OnClose may have destroyed the panel, so from here pPanel is only compared, not
    // dereferenced.
    PruneList();
    const auto it =
        std::find_if(mUIList.begin(), mUIList.end(),
                     [pPanel](const Handle<BasePanel>& pEntry) { return pEntry.Get() == pPanel; });
    if (it == mUIList.end())
    {
        return;
    }
    // Read before the erase, which invalidates the iterator. With [A, B], closing B focuses A,
    // while closing A leaves the focus alone.
    const bool wasTop = std::next(it) == mUIList.end();
    mUIList.erase(it);
    if (wasTop && !mUIList.empty())
    {
        mUIList.back()->Focus(true);
    }
}

BasePanel* UIManager::OpenUIByName(std::string_view pTypeName)
{
    for (BasePanel* panel : GetGameObject().GetComponentsInChildren<BasePanel>(true))
    {
        if (panel->TypeName() == pTypeName)
        {
            OpenPanel(panel);
            return panel;
        }
    }
    return nullptr;
}

std::vector<std::string> UIManager::PanelTypeNames()
{
    std::vector<std::string> names;
    for (const std::string& name : ComponentRegistry::Names())
    {
        const std::unique_ptr<Component> made = ComponentRegistry::Create(name);
        // A null component fails this cast too, so such a name is skipped.
        if (dynamic_cast<const BasePanel*>(made.get()) != nullptr)
        {
            names.push_back(name);
        }
    }
    return names;
}

bool UIManager::IsUICovered()
{
    PruneList();
    return !mUIList.empty();
}

Canvas* UIManager::UICanvas()
{
    // Unlike Lookup, an empty result is not final: the next call searches again.
    if (mUICanvas.IsEmpty())
    {
        mUICanvas = Handle<Canvas>(GetComponent<Canvas>());
    }
    return mUICanvas.Get();
}

Camera* UIManager::UICamera()
{
    if (mUICamera.IsEmpty())
    {
        if (Canvas* canvas = UICanvas())
        {
            mUICamera = canvas->mWorldCamera;
        }
    }
    return mUICamera.Get();
}

std::vector<BasePanel*> UIManager::OpenedPanels()
{
    PruneList();
    std::vector<BasePanel*> out;
    for (const Handle<BasePanel>& entry : mUIList)
    {
        out.push_back(entry.Get());
    }
    return out;
}

bool UIManager::IsTouchUI()
{
    if (EventSystem::Current() == nullptr)
    {
        return false;
    }
    const std::vector<UiHit> hits = UiRaycast::RaycastAll(Input::PointerPosition());
    // Only the first hit decides; a UI-layer object further down the list does not count.
    return !hits.empty() && hits.front().mGameObject->Layer() == UiLayer;
}

std::vector<GameObject*> UIManager::GetChildGobList(Transform& pParent)
{
    std::vector<GameObject*> out;
    for (Transform* child : pParent.Children())
    {
        out.push_back(&child->GetGameObject());
    }
    return out;
}

void UIManager::ShowTip(std::string pTip)
{
    if (PanelTips* tips = OpenUI<PanelTips>())
    {
        tips->ShowTip(std::move(pTip));
    }
}

} // namespace game
