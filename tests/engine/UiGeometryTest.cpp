// Radial fills and aspect fitting of UI images.

#include "engine/uikit/UiGeometry.h"
#include "engine/uikit/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace
{

/// Area of the fan (centre first, then the rim in order).
float FanArea(const std::vector<Vector2>& pFan)
{
    float area = 0.0f;
    // Starting at 1 and testing i + 1 keeps the unsigned arithmetic from wrapping, and a fan of
    // fewer than three points has area 0.
    for (std::size_t i = 1; i + 1 < pFan.size(); ++i)
    {
        const Vector2 a = pFan[i] - pFan[0];
        const Vector2 b = pFan[i + 1] - pFan[0];
        // Half the cross product is the triangle's area. The absolute value makes the result the
        // same for clockwise and counterclockwise fans.
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// One RadialFan call and what it must return. The amount is a share of the method's own sweep, not
// of a full turn, so 0.5 fills half the square for 360, 180 and 90 alike.
struct FanCase
{
    int mMethod;
    int mOrigin;
    bool mClockwise;
    float mAmount;
    float mArea;       // of the unit square
    Vector2 mFirstRim; // where the sweep starts
};

TEST(UiGeometryTest, RadialFillsCoverTheSweptShareOfTheSquare)
{
    // Reversing the direction also moves the start: 90 with origin 0 begins at (0, 1) clockwise
    // but at (1, 0) the other way.
    const FanCase cases[] = {
        {360, 0, true, 1.0f, 1.0f, {0.5f, 0.0f}},  {360, 0, true, 0.25f, 0.25f, {0.5f, 0.0f}},
        {360, 2, false, 0.5f, 0.5f, {0.5f, 1.0f}}, {360, 1, true, 0.75f, 0.75f, {1.0f, 0.5f}},
        {180, 0, true, 0.5f, 0.5f, {0.0f, 0.0f}},  {180, 0, false, 1.0f, 1.0f, {1.0f, 0.0f}},
        {90, 0, true, 0.5f, 0.5f, {0.0f, 1.0f}},   {90, 0, false, 0.5f, 0.5f, {1.0f, 0.0f}},
        {90, 2, true, 1.0f, 1.0f, {1.0f, 0.0f}},
    };
    for (const FanCase& c : cases)
    {
        const std::vector<Vector2> fan = UiGeometry::RadialFan(c.mMethod, c.mOrigin, c.mClockwise, c.mAmount);
        // Stops here on a short fan, since fan[1] is read below.
        ASSERT_GE(fan.size(), 3u) << c.mMethod << " " << c.mAmount;
        EXPECT_NEAR(FanArea(fan), c.mArea, 1e-4f) << c.mMethod << " origin " << c.mOrigin << " " << c.mAmount;
        // Point 0 is the centre, so point 1 is where the rim begins.
        EXPECT_NEAR(fan[1].x, c.mFirstRim.x, 1e-4f) << c.mMethod << " origin " << c.mOrigin;
        EXPECT_NEAR(fan[1].y, c.mFirstRim.y, 1e-4f) << c.mMethod << " origin " << c.mOrigin;
        for (const Vector2& p : fan)
        {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1.0f);
        }
    }
    // Nothing filled means no points at all, not a fan of zero area.
    EXPECT_TRUE(UiGeometry::RadialFan(360, 0, true, 0.0f).empty());
}

TEST(UiGeometryTest, ClockwiseFullCircleFromTheBottomTurnsLeftFirst)
{
    // A tenth of a turn is short enough that the last rim point is still on the side the sweep set
    // out towards; the start is at x = 0.5.
    const std::vector<Vector2> fan = UiGeometry::RadialFan(360, 0, true, 0.1f);
    ASSERT_GE(fan.size(), 3u);
    EXPECT_LT(fan.back().x, 0.5f);
    const std::vector<Vector2> other = UiGeometry::RadialFan(360, 0, false, 0.1f);
    EXPECT_GT(other.back().x, 0.5f);
}

TEST(UiGeometryTest, FitAspectCentresTheLargestRectOfTheAspect)
{
    // The height limits a square here: 100 x 100, shifted right by (200 - 100) / 2 = 50.
    const Rect wide = UiGeometry::FitAspect({0.0f, 0.0f, 200.0f, 100.0f}, 1.0f);
    EXPECT_EQ(wide, (Rect{50.0f, 0.0f, 100.0f, 100.0f}));
    // The width limits here: 100 / 2 = 50 high, and y = 10 + (300 - 50) / 2 = 135, so the rect's
    // own offset is kept.
    const Rect tall = UiGeometry::FitAspect({10.0f, 10.0f, 100.0f, 300.0f}, 2.0f);
    EXPECT_EQ(tall, (Rect{10.0f, 135.0f, 100.0f, 50.0f}));
}

TEST(UiGeometryTest, SpritePathsPickTheirShapes)
{
    EXPECT_EQ(SpriteLibrary::ShapeOf("UIs/UISprites/Icons/SoldierIcons/Soldier01"),
              SpriteLibrary::Shape::Circle);
    EXPECT_EQ(SpriteLibrary::ShapeOf("UIs/UISprites/Coin"), SpriteLibrary::Shape::Coin);
    EXPECT_EQ(SpriteLibrary::ShapeOf("UIs/UISprites/HpRing"), SpriteLibrary::Shape::Ring);
    EXPECT_EQ(SpriteLibrary::ShapeOf("UIs/UISprites/Button"), SpriteLibrary::Shape::RoundedRect);
    // A path that matches no special shape falls back to the rounded rectangle.
    EXPECT_EQ(SpriteLibrary::ShapeOf("Anything"), SpriteLibrary::Shape::RoundedRect);
    EXPECT_EQ(SpriteLibrary::ShapeOf("UIs/UISprites/Card"), SpriteLibrary::Shape::Card);

    const Sprite rounded = SpriteLibrary::Make(SpriteLibrary::Shape::RoundedRect);
    ASSERT_TRUE(rounded.mTexture);
    // Corners are cut, the middle is solid.
    EXPECT_EQ(rounded.mTexture->GetPixel32(0, 0).a, 0);
    EXPECT_EQ(rounded.mTexture->GetPixel32(32, 32).a, 255);
    // The middle of the bottom row is opaque, so the cut is confined to the corners and does not
    // run along the edge.
    EXPECT_EQ(rounded.mTexture->GetPixel32(32, 0).a, 255);
    // Writing texels raises only Revision, so a nonzero applied revision shows that Make has also
    // applied them.
    EXPECT_GT(rounded.mTexture->AppliedRevision(), 0u);
    // A card's wider arc leaves more of its corner out, and its border holds the whole arc.
    const Sprite card = SpriteLibrary::Make(SpriteLibrary::Shape::Card);
    EXPECT_EQ(card.mTexture->GetPixel32(6, 6).a, 0);
    EXPECT_EQ(card.mTexture->GetPixel32(12, 12).a, 255);
    EXPECT_GE(card.mBorder.x, SpriteLibrary::CornerRadius(SpriteLibrary::Shape::Card));
    const Sprite circle = SpriteLibrary::Make(SpriteLibrary::Shape::Circle);
    EXPECT_EQ(circle.mTexture->GetPixel32(2, 2).a, 0);
    EXPECT_EQ(circle.mTexture->GetPixel32(32, 32).a, 255);
}

} // namespace
