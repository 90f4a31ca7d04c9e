#include "engine/uikit/Text.h"

#include "engine/resources/FieldVisitor.h"

namespace engine
{

void Text::Visit(FieldVisitor& pVisitor)
{
    Graphic::Visit(pVisitor);
    pVisitor.Field("mText", mText);
    pVisitor.Field("mFontSize", mFontSize);
    pVisitor.Enum("mAlignment", mAlignment,
                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                   "LowerLeft", "LowerCenter", "LowerRight"});
}

} // namespace engine
