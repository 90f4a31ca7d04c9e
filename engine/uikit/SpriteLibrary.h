#pragma once
/// SpriteLibrary: the images that UI sprite paths name. There is no art on disk: each sprite is drawn by
/// code the first time its path is asked for and kept for the engine's life. The last part of the path
/// picks the shape ("Circle", "Dot", "Coin", "Ring", "Icons/..." draw round shapes; "Card" and "Panel" a
/// rectangle with wide round corners for the panels' cards); any other path gets a rounded rectangle,
/// the look of the game's buttons. Textures are white (the Image's colour
/// tints them) except the coin, which has its own gold.

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

/// One sprite: its texture and the border a sliced image keeps unstretched.
struct Sprite
{
    std::shared_ptr<Texture2D> mTexture;
    /// Border in texels: left, bottom, right, top.
    Vector4 mBorder{0.0f};

    /// Width over height of the texture (1 without one).
    float Aspect() const;
};

class SpriteLibrary
{
public:
    /// Side of every generated texture.
    static constexpr int kSize = 64;

    /// The current engine's library (made on first use).
    static SpriteLibrary& Current();

    /// The sprite for pPath, drawn on first use; an empty path has no sprite (a plain rect is drawn).
    const Sprite* Find(std::string_view pPath);

    /// The shapes sprites are drawn as.
    enum class Shape
    {
        RoundedRect,
        Card,
        Circle,
        Ring,
        Coin,
    };
    /// The shape pPath is drawn as.
    static Shape ShapeOf(std::string_view pPath);
    /// Corner radius of a sliced pShape in canvas units (its border is this and a texel of edge ramp); 0
    /// for the round shapes.
    static float CornerRadius(Shape pShape);
    /// A new sprite of pShape.
    static Sprite Make(Shape pShape);

private:
    std::map<std::string, Sprite, std::less<>> mSprites;
};

} // namespace engine
