#include "engine/uikit/SpriteLibrary.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

/// Coverage (0..1) of texel (x, y) by a rounded square of side pSize with corner radius pRadius; the
/// half-texel ramp keeps the edge smooth when the texture is scaled.
float RoundedCoverage(int pX, int pY, float pSize, float pRadius)
{
    const float half = pSize * 0.5f;
    const Vector2 p(static_cast<float>(pX) + 0.5f - half, static_cast<float>(pY) + 0.5f - half);
    const Vector2 q = glm::abs(p) - Vector2(half - pRadius);
    const float outside =
        glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - pRadius;
    return mathf::Clamp01(0.5f - outside);
}

/// Signed distance of texel (x, y) from a circle of radius pRadius about the texture's centre.
float CircleDistance(int pX, int pY, float pSize, float pRadius)
{
    const float half = pSize * 0.5f;
    return glm::length(Vector2(static_cast<float>(pX) + 0.5f - half, static_cast<float>(pY) + 0.5f - half)) -
           pRadius;
}

bool Contains(std::string_view pText, std::string_view pPart)
{
    return pText.find(pPart) != std::string_view::npos;
}

} // namespace

float Sprite::Aspect() const
{
    if (!mTexture || mTexture->Height() == 0)
    {
        return 1.0f;
    }
    return static_cast<float>(mTexture->Width()) / static_cast<float>(mTexture->Height());
}

SpriteLibrary& SpriteLibrary::Current()
{
    return Engine::Get().State<SpriteLibrary>();
}

const Sprite* SpriteLibrary::Find(std::string_view pPath)
{
    if (pPath.empty())
    {
        return nullptr;
    }
    if (const auto it = mSprites.find(pPath); it != mSprites.end())
    {
        return &it->second;
    }
    return &mSprites.emplace(std::string(pPath), Make(ShapeOf(pPath))).first->second;
}

SpriteLibrary::Shape SpriteLibrary::ShapeOf(std::string_view pPath)
{
    const std::size_t slash = pPath.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? pPath : pPath.substr(slash + 1);
    if (Contains(name, "Coin") || Contains(name, "Gold"))
    {
        return Shape::Coin;
    }
    if (Contains(name, "Ring"))
    {
        return Shape::Ring;
    }
    if (Contains(name, "Card") || Contains(name, "Panel"))
    {
        return Shape::Card;
    }
    if (Contains(name, "Circle") || Contains(name, "Dot") || Contains(pPath, "Icons/"))
    {
        return Shape::Circle;
    }
    return Shape::RoundedRect;
}

float SpriteLibrary::CornerRadius(Shape pShape)
{
    switch (pShape)
    {
    case Shape::RoundedRect:
        return 22.0f;
    case Shape::Card:
        return 30.0f;
    default:
        return 0.0f;
    }
}

Sprite SpriteLibrary::Make(Shape pShape)
{
    constexpr float size = static_cast<float>(kSize);
    Sprite sprite;
    sprite.mTexture = std::make_shared<Texture2D>(kSize, kSize);
    Texture2D& texture = *sprite.mTexture;
    // The edge colours of the look: coins gold with a darker rim.
    constexpr Color gold{0xF2 / 255.0f, 0xC9 / 255.0f, 0x4C / 255.0f, 1.0f};
    constexpr Color rim{0xB8 / 255.0f, 0x86 / 255.0f, 0x0B / 255.0f, 1.0f};
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            Color texel = Color::White();
            switch (pShape)
            {
            case Shape::RoundedRect:
            case Shape::Card:
                texel.a = RoundedCoverage(x, y, size, CornerRadius(pShape));
                break;
            case Shape::Circle:
                texel.a = mathf::Clamp01(0.5f - CircleDistance(x, y, size, size * 0.5f - 1.0f));
                break;
            case Shape::Ring:
            {
                const float d = CircleDistance(x, y, size, size * 0.5f - 6.0f);
                texel.a = mathf::Clamp01(5.5f - std::fabs(d));
                break;
            }
            case Shape::Coin:
            {
                const float d = CircleDistance(x, y, size, size * 0.5f - 1.0f);
                texel = d > -5.0f ? rim : gold;
                texel.a = mathf::Clamp01(0.5f - d);
                break;
            }
            }
            texture.SetPixel(x, y, texel);
        }
    }
    texture.Apply();
    if (const float radius = CornerRadius(pShape); radius > 0.0f)
    {
        // The corners stay whole when a sliced image stretches: one texel of a sprite is one canvas unit
        // of its border, so the arc keeps its radius on any size of panel.
        sprite.mBorder = Vector4(radius + 2.0f);
    }
    return sprite;
}

} // namespace engine
