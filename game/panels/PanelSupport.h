#pragma once
/// Helpers the match and result panels share: buttons that call a panel method for as long as the panel
/// lives, showing or hiding a button, and handing over from one panel to the next.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "ui/UIManager.h"

namespace game
{

/// Adds to pButton's click listeners a call of pMethod on pPanel that does nothing once the panel is gone;
/// nothing when the button is not set.
template <class P>
void WireClick(const engine::Handle<engine::Button>& pButton, P& pPanel, void (P::*pMethod)())
{
    engine::Button* button = pButton.Get();
    if (button == nullptr)
    {
        return;
    }
    const engine::Handle<P> self(&pPanel);
    button->mOnClick.AddListener(
        [self, pMethod]
        {
            if (P* panel = self.Get())
            {
                (panel->*pMethod)();
            }
        });
}

/// Activates or deactivates the object of pButton; nothing when it is not set.
inline void ShowButton(const engine::Handle<engine::Button>& pButton, bool pShow)
{
    if (engine::Button* button = pButton.Get())
    {
        button->GetGameObject().SetActive(pShow);
    }
}

/// Closes panel From and opens panel To through the scene's UI manager; nothing without one.
template <class From, class To> void SwitchPanel()
{
    if (UIManager* manager = UIManager::Instance())
    {
        manager->CloseUI<From>();
        manager->OpenUI<To>();
    }
}

} // namespace game
