// Hole and HoleImage: nothing at or below a hole takes a pointer hit, and a hole image is drawn only
// outside the hole's rect.

#include "ui/effects/Hole.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderList.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiGeometry.h"
#include "engine/uikit/UiKitRegistration.h"
#include "engine/uikit/UiRaycast.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/effects/HoleImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

class HoleTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
        GetEngine().SetScreenSize({1080, 1920});
        mCanvas = NewObject("Canvas");
        mCanvas->AddComponent<RectTransform>();
        mCanvas->AddComponent<Canvas>();
        // A button-sized image behind everything, then the hole (300 x 300 at the centre) with a veil under
        // it that covers the screen.
        mBehind = Make(*mCanvas, "Behind", {1080, 1920}).AddComponent<Image>();
        GameObject& holeObject = Make(*mCanvas, "Hole", {300, 300});
        mHoleImage = holeObject.AddComponent<Image>();
        mHole = holeObject.AddComponent<Hole>();
        mVeil = Make(holeObject, "Veil", {1080, 1920}).AddComponent<HoleImage>();
    }

    GameObject& Make(GameObject& pParent, std::string pName, Vector2 pSize)
    {
        GameObject* go = GameObject::Create(std::move(pName), pParent.GetTransform());
        go->AddComponent<RectTransform>()->mSizeDelta = pSize;
        return *go;
    }

    static std::vector<std::string> HitNames(Vector2 pPoint)
    {
        std::vector<std::string> names;
        for (const UiHit& hit : UiRaycast::RaycastAll(pPoint))
        {
            names.push_back(hit.mGameObject->Name());
        }
        return names;
    }

    /// The triangles of pImage drawn in its screen rect.
    static UiLayer Draw(const Image& pImage)
    {
        UiLayer layer;
        UiGeometry geometry(layer, Matrix4(1.0f), 1.0f);
        geometry.AddImage(pImage, pImage.GetRectTransform()->ScreenRect(), Color::White(), nullptr);
        return layer;
    }

    static float Area(const UiLayer& pLayer)
    {
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < pLayer.mIndices.size(); i += 3)
        {
            const Vector3 a = pLayer.mVertices[pLayer.mIndices[i]].mPosition;
            const Vector3 b = pLayer.mVertices[pLayer.mIndices[i + 1]].mPosition;
            const Vector3 c = pLayer.mVertices[pLayer.mIndices[i + 2]].mPosition;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return area;
    }

    GameObject* mCanvas = nullptr;
    Image* mBehind = nullptr;
    Image* mHoleImage = nullptr;
    Hole* mHole = nullptr;
    HoleImage* mVeil = nullptr;
};

TEST_F(HoleTest, TheHoleAndEverythingBelowItAreNeverHit)
{
    for (const Vector2 point : {Vector2{540, 960}, Vector2{100, 100}, Vector2{1000, 1800}})
    {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        EXPECT_EQ(HitNames(point), (std::vector<std::string>{"Behind"}));
    }
}

TEST_F(HoleTest, WithoutAnEnabledHoleTheVeilIsHitAgain)
{
    mHole->SetEnabled(false);
    EXPECT_EQ(HitNames({100, 100}), (std::vector<std::string>{"Veil", "Behind"}));
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Veil", "Hole", "Behind"}));
}

TEST_F(HoleTest, TheVeilIsDrawnOnlyOutsideTheHole)
{
    const Rect hole = mHole->ScreenShape().value();
    EXPECT_EQ(hole, (Rect{390, 810, 300, 300}));
    ASSERT_EQ(mVeil->FindHole(), mHole);
    const UiLayer veil = Draw(*mVeil);
    EXPECT_NEAR(Area(veil), 1080.0f * 1920.0f - 300.0f * 300.0f, 1.0f);
    // No triangle reaches into the hole: each one's centre lies outside it.
    for (std::size_t i = 0; i + 2 < veil.mIndices.size(); i += 3)
    {
        const Vector3 centre =
            (veil.mVertices[veil.mIndices[i]].mPosition + veil.mVertices[veil.mIndices[i + 1]].mPosition +
             veil.mVertices[veil.mIndices[i + 2]].mPosition) /
            3.0f;
        EXPECT_FALSE(hole.Contains({centre.x, centre.y})) << centre.x << "," << centre.y;
    }
    // The texture is cut with the rect: the corner vertices keep their place in the full image.
    for (const UiVertex& v : veil.mVertices)
    {
        EXPECT_NEAR(v.mUv.x, v.mPosition.x / 1080.0f, 1e-5f);
        EXPECT_NEAR(v.mUv.y, v.mPosition.y / 1920.0f, 1e-5f);
    }
    // The hole's own image and a plain image are drawn whole.
    EXPECT_NEAR(Area(Draw(*mHoleImage)), 300.0f * 300.0f, 1.0f);
    EXPECT_NEAR(Area(Draw(*mBehind)), 1080.0f * 1920.0f, 1.0f);
}

TEST_F(HoleTest, AHoleReachingPastTheImageCutsOnlyTheOverlap)
{
    mVeil->GetRectTransform()->mSizeDelta = {200, 200}; // inside the 300 x 300 hole
    EXPECT_EQ(Draw(*mVeil).TriangleCount(), 0u);
    mVeil->GetRectTransform()->mAnchoredPosition = {200, 0}; // half over the hole's right edge
    EXPECT_NEAR(Area(Draw(*mVeil)), 200.0f * 200.0f - 50.0f * 200.0f, 1.0f);
    mVeil->GetRectTransform()->mAnchoredPosition = {600, 0}; // clear of it
    EXPECT_NEAR(Area(Draw(*mVeil)), 200.0f * 200.0f, 1.0f);
}

TEST_F(HoleTest, WithoutAnActiveHoleTheImageIsDrawnWhole)
{
    mHole->SetEnabled(false);
    EXPECT_EQ(mVeil->FindHole(), nullptr);
    EXPECT_NEAR(Area(Draw(*mVeil)), 1080.0f * 1920.0f, 1.0f);
}

} // namespace
