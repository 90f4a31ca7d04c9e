/*
 * Adds the cell's index to the fields its base class visits.
 */
#include "ui/UIListCell.h"

#include "engine/resources/FieldVisitor.h"

namespace game
{

void UIListCell::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mIndex", mIndex);
}

} // namespace game
