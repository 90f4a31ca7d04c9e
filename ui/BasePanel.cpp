/*
 * Ties a panel's open state to its object's active flag, switched before the hook runs.
 */
#include "ui/BasePanel.h"

#include "engine/core/GameObject.h"

namespace game
{

bool BasePanel::IsOpened() const
{
    return GetGameObject().ActiveSelf();
}

void BasePanel::Open()
{
    GetGameObject().SetActive(true);
    OnOpen();
}

void BasePanel::Close()
{
    GetGameObject().SetActive(false);
    OnClose();
}

} // namespace game
