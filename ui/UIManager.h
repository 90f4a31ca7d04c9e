#pragma once
/// UIManager: the UI root of a scene. Every panel the scene uses is one of its descendants; code asks the
/// manager for a panel by type, and the manager opens, closes and focuses panels and keeps the opened ones
/// in a stack (last = top).

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "ui/BasePanel.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game
{

class UIManager : public engine::S_MonoSingleton<UIManager>
{
    ENGINE_COMPONENT(UIManager)
public:
    /// Panel T of this root, found on first request (inactive ones included) and remembered, even when the
    /// root has none; null when there is none or it was destroyed.
    template <class T> T* GetUI() { return dynamic_cast<T*>(Lookup(typeid(T), &FindPanel<T>)); }
    /// Opens panel T and puts it on top of the stack; the previous top loses focus. Opening a panel that is
    /// open already runs OnOpen again and moves it to the top. Null (and nothing done) when there is none.
    template <class T> T* OpenUI()
    {
        T* panel = GetUI<T>();
        OpenPanel(panel);
        return panel;
    }
    /// Closes panel T and removes it from the stack; when it was the top, the new top gains focus.
    /// Null (and nothing done) when there is none.
    template <class T> T* CloseUI()
    {
        T* panel = GetUI<T>();
        ClosePanel(panel);
        return panel;
    }
    /// Opens the panel whose component type is named pTypeName, as OpenUI<T> does, for callers that cannot
    /// see the panel's class. Null (and nothing done) when the root has none.
    BasePanel* OpenUIByName(std::string_view pTypeName);
    /// The registered component types that are panels, in alphabetical order: the names OpenUIByName can
    /// find. Makes (and drops) one component of each registered type to tell.
    static std::vector<std::string> PanelTypeNames();
    /// Closes pPanel as CloseUI<T> does, for callers that hold a panel rather than know its type.
    void CloseUI(BasePanel& pPanel) { ClosePanel(&pPanel); }

    /// Opens the tip panel and shows pTip in it; nothing when the scene has no tip panel.
    void ShowTip(std::string pTip);
    /// Whether any panel is open through the manager.
    bool IsUICovered();
    /// The Canvas on the UI root, found on first use; null when it has none.
    engine::Canvas* UICanvas();
    /// The world camera of the UI canvas, found on first use; null when there is none.
    engine::Camera* UICamera();
    /// Opened panels still alive, in opening order (last = top).
    std::vector<BasePanel*> OpenedPanels();

    /// Whether the primary pointer is over UI: an event system is current and the topmost UI hit at the
    /// pointer is on the UI layer.
    static bool IsTouchUI();
    /// The direct child objects of pParent in child order.
    static std::vector<engine::GameObject*> GetChildGobList(engine::Transform& pParent);
    /// Component T of each direct child of pParent in child order (null where a child has none).
    template <class T> static std::vector<T*> GetChildList(engine::Transform& pParent)
    {
        std::vector<T*> out;
        for (engine::GameObject* child : GetChildGobList(pParent))
        {
            out.push_back(child->GetComponent<T>());
        }
        return out;
    }

private:
    using Finder = BasePanel* (*)(const engine::GameObject&);
    template <class T> static BasePanel* FindPanel(const engine::GameObject& pRoot)
    {
        return pRoot.GetComponentInChildren<T>(true);
    }
    /// The remembered entry for pType, searched with pFind on first request.
    BasePanel* Lookup(std::type_index pType, Finder pFind);
    void OpenPanel(BasePanel* pPanel);
    void ClosePanel(BasePanel* pPanel);
    /// Drops stack entries whose panel was destroyed.
    void PruneList();

    engine::Handle<engine::Canvas> mUICanvas;
    engine::Handle<engine::Camera> mUICamera;
    std::unordered_map<std::type_index, engine::Handle<BasePanel>> mUIDic;
    std::vector<engine::Handle<BasePanel>> mUIList;
};

} // namespace game
