/*
 * Ties a panel's open state to its object's own active flag, so an inactive parent alone does not
 * make IsOpened return false.
 */
#include "ui/BasePanel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"

namespace game
{

void BasePanel::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mCloseOnBack", mCloseOnBack);
}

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
