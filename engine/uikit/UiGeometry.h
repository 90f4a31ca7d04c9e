#pragma once
/// UiGeometry: the triangles of UI graphics. An Image becomes a quad (Simple), nine quads (Sliced) or the
/// visible part of a fill (Filled: horizontal, vertical, radial); a Text becomes one quad a glyph on the
/// font atlas, aligned in its rect, behind which an Outline adds shifted dark copies. Rects are given in
/// a 2-D target space (screen pixels, or the local plane of a world-space canvas) that pToLayer maps
/// into the layer's space.

#include "engine/math/Math.h"
#include "engine/render/RenderList.h"

#include <memory>
#include <optional>

namespace engine
{

class IFontService;
class Image;
class Outline;
class Text;
struct Sprite;

class UiGeometry
{
public:
    /// Writes into pLayer; pUnitScale is the size of one canvas unit in the target space (it scales font
    /// sizes, outline distances and sliced borders, which are in canvas units).
    UiGeometry(UiLayer& pLayer, const Matrix4& pToLayer, float pUnitScale);

    /// pImage in pRect with pColor (its alpha already multiplied by the canvas groups above); pSprite null
    /// draws a plain rect.
    void AddImage(const Image& pImage, const Rect& pRect, Color pColor, const Sprite* pSprite);
    /// pText in pRect with pColor, laid out by pFonts, outlined when pOutline is given.
    void AddText(const Text& pText, const Rect& pRect, Color pColor, IFontService& pFonts,
                 const Outline* pOutline);
    /// A rect showing the part pUv of pTexture (null: plain colour); inside AddImage, only its part outside
    /// the image's HoleRect.
    void AddQuad(const Rect& pRect, const Rect& pUv, Color pColor,
                 const std::shared_ptr<Texture2D>& pTexture);

    /// The visible part of a radial fill of the unit square as a fan: the centre first, then points on
    /// the square's edge in the order the fill sweeps them. Empty for an amount of 0. pMethod is
    /// Image::FillMethod's Radial90, Radial180 or Radial360; pOrigin as Image::mFillOrigin.
    static std::vector<Vector2> RadialFan(int pMethod, int pOrigin, bool pClockwise, float pAmount);
    /// pRect shrunk about its centre to the aspect pAspect (width over height).
    static Rect FitAspect(const Rect& pRect, float pAspect);

private:
    void AddSliced(const Rect& pRect, Color pColor, const Sprite& pSprite);
    void AddFilled(const Image& pImage, const Rect& pRect, Color pColor,
                   const std::shared_ptr<Texture2D>& pTexture);
    std::uint32_t Vertex(Vector2 pPosition, Vector2 pUv, Color pColor);
    void AddWholeQuad(const Rect& pRect, const Rect& pUv, Color pColor,
                      const std::shared_ptr<Texture2D>& pTexture);

    UiLayer& mLayer;
    Matrix4 mToLayer;
    float mUnitScale;
    std::optional<Rect> mHole; // the drawn image's HoleRect, while AddImage runs
};

} // namespace engine
