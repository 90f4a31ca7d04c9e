#pragma once
/// BasePanel: one screen of the game, shown or hidden as a whole by the UIManager. Panels are present in
/// the scene from the start, inactive until opened.

#include "engine/core/Component.h"

namespace game
{

class BasePanel : public engine::Component
{
    ENGINE_COMPONENT(BasePanel)
public:
    /// Whether the back key closes the panel when it is on top (settings and lists do; result panels,
    /// which lead on, do not).
    bool mCloseOnBack = false;

    /// Called by prefab loading and cloning; lists mCloseOnBack. Panels call it first.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// After the panel object was activated by Open(); panels refresh their content here.
    virtual void OnOpen() {}
    /// After the panel object was deactivated by Close().
    virtual void OnClose() {}
    /// When another panel opens over this one (false) or the one over it closes (true).
    virtual void OnFocus(bool pFocus) { (void)pFocus; }

    /// Whether the panel's own object is active.
    bool IsOpened() const;
    /// Activates the panel object, then runs OnOpen().
    void Open();
    /// Deactivates the panel object, then runs OnClose().
    void Close();
    /// Runs OnFocus(pFocus).
    void Focus(bool pFocus) { OnFocus(pFocus); }
};

} // namespace game
