/*
 * Lists the outline's colour and shift under their field names, after the base component's own.
 */
#include "engine/uikit/Outline.h"

#include "engine/resources/FieldVisitor.h"

namespace engine
{

void Outline::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mEffectColor", mEffectColor);
    pVisitor.Field("mEffectDistance", mEffectDistance);
}

} // namespace engine
