/*
 * Keeps each graphic on a shared list from waking until destruction; disabling it does not take it
 * off here.
 */
#include "engine/uikit/Graphic.h"

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/RectTransform.h"

namespace engine
{

void Graphic::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mColor", mColor);
    pVisitor.Field("mRaycastTarget", mRaycastTarget);
}

void Graphic::Awake()
{
    // The list is typed by Graphic, also when the object is an Image or a Text.
    ComponentList<Graphic>::Of(*this).Join(*this);
}

void Graphic::OnDestroy()
{
    ComponentList<Graphic>::Of(*this).Leave(*this);
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

} // namespace engine
