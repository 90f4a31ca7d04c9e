/*
 * Passes the image's settings to the visitor after those of Graphic, and brings the fill amount
 * back into range.
 */
#include "engine/uikit/Image.h"

#include "engine/resources/FieldVisitor.h"

namespace engine
{

void Image::Visit(FieldVisitor& pVisitor)
{
    Graphic::Visit(pVisitor);
    pVisitor.Field("mSprite", mSprite);
    pVisitor.Enum("mImageType", mImageType, {"Simple", "Sliced", "Filled"});
    pVisitor.Enum("mFillMethod", mFillMethod,
                  {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    pVisitor.Field("mFillOrigin", mFillOrigin);
    // The visitor gets the raw field and so bypasses the setter's clamp; a stored 1.5 ends up as
    // 1.
    pVisitor.Field("mFillAmount", mFillAmount);
    // Files may hold any number; the invariant holds after reading.
    SetFillAmount(mFillAmount);
    pVisitor.Field("mFillClockwise", mFillClockwise);
    pVisitor.Field("mPreserveAspect", mPreserveAspect);
}

} // namespace engine
