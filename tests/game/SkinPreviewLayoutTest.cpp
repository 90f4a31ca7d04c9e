// The skin previews of the shipped result panels: the model a panel shows stands inside its preview box
// on the screen and wholly between the UI camera's clipping planes, so none of it is cut away.

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/uikit/RectTransform.h"
#include "game/panels/PanelBonus.h"
#include "game/skins/PanelNewMonster.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"
#include "ui/effects/UIAvatarImage.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using game::UIAvatarImage;

namespace
{

// Opens the new-monster panel once and the bonus panel once per kind of skin, and measures the
// model each one puts in its preview. A case's mOpen prepares the player data it needs, opens the
// panel and hands back its preview image; after two frames ExtentOf projects the model's vertices
// through the UI camera. The resulting screen box is compared with the preview's own rectangle,
// and the depth range with the camera's near and far planes. The cases share one engine, so player
// data set by one case stays until another sets it.
class SkinPreviewLayoutTest : public panel_testing::PanelTestEngine
{
};

/// Where the vertices of pModel's meshes fall: their screen box and their depth range before pCamera.
struct Extent
{
    int mVertices = 0;
    Rect mScreen{};
    float mNearest = 0.0f;
    float mFarthest = 0.0f;
};

// A model without vertices keeps the inverted start values, which give a box of negative size, so
// mVertices has to be checked before the box or the depths are used.
Extent ExtentOf(const GameObject& pModel, const Camera& pCamera)
{
    Extent extent;
    Vector2 low(1e9f);
    Vector2 high(-1e9f);
    extent.mNearest = 1e9f;
    extent.mFarthest = -1e9f;
    for (const MeshFilter* filter : pModel.GetComponentsInChildren<MeshFilter>(false))
    {
        const std::shared_ptr<Mesh>& mesh = filter->GetMesh();
        if (!mesh)
        {
            continue;
        }
        for (const Vector3& vertex : mesh->Vertices())
        {
            // Mesh vertices are local to their own object, so they go to world space first; after
            // the projection x and y are the screen position and z is the depth.
            const Vector3 screen = pCamera.WorldToScreenPoint(filter->GetTransform().TransformPoint(vertex));
            low = glm::min(low, Vector2(screen));
            high = glm::max(high, Vector2(screen));
            extent.mNearest = std::min(extent.mNearest, screen.z);
            extent.mFarthest = std::max(extent.mFarthest, screen.z);
            ++extent.mVertices;
        }
    }
    // Corners become origin and size: low (100, 200) and high (300, 500) give a box at 100, 200
    // that is 200 wide and 300 high.
    extent.mScreen = {low.x, low.y, high.x - low.x, high.y - low.y};
    return extent;
}

TEST_F(SkinPreviewLayoutTest, EachPanelsModelStandsInsideItsPreviewAndInFrontOfTheCamera)
{
    struct Case
    {
        const char* mName;
        std::function<UIAvatarImage*()> mOpen;
    };
    // The bonus offers a fort once every soldier skin is owned, and a soldier once every fort skin is.
    auto bonus = [this](bool pFort)
    {
        game::PlayerData& player = game::PlayerData::Instance();
        player.OwnedSoldierSkins = pFort ? game::GameConfig::Instance().AllSoldierSkin : std::vector<int>{1};
        player.OwnedFortSkins = pFort ? std::vector<int>{1} : game::GameConfig::Instance().AllFortSkin;
        game::PanelBonus& panel = Open<game::PanelBonus>();
        EXPECT_EQ(panel.mSkinType, pFort ? game::PanelBonus::kFortSkin : game::PanelBonus::kSoldierSkin);
        return panel.mAVIBonus.Get();
    };
    const Case cases[] = {
        {"new monster", [this] { return Open<game::PanelNewMonster>().mAVIMonster.Get(); }},
        {"bonus soldier", [&] { return bonus(false); }},
        {"bonus fort", [&] { return bonus(true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        UIAvatarImage* preview = c.mOpen();
        ASSERT_NE(preview, nullptr);
        StepFrames(2);
        ASSERT_TRUE(preview->mAvatar) << "the panel shows a model";
        const Camera* camera = UI().UICamera();
        ASSERT_NE(camera, nullptr);
        const Extent extent = ExtentOf(*preview->mAvatar, *camera);
        ASSERT_GT(extent.mVertices, 0);
        const Rect box = preview->GetComponent<RectTransform>()->ScreenRect();
        // A model shrunk to a dot would pass the containment check below, hence the lower limit: a
        // box 300 wide needs a model wider than 60.
        EXPECT_GT(extent.mScreen.mWidth, box.mWidth / 5) << "the model is big enough to see";
        // Both rectangles are axis-aligned, so two opposite corners inside the box mean that the
        // whole extent is inside.
        EXPECT_TRUE(box.Contains({extent.mScreen.mX, extent.mScreen.mY}) &&
                    box.Contains({extent.mScreen.mX + extent.mScreen.mWidth,
                                  extent.mScreen.mY + extent.mScreen.mHeight}))
            << "the model (" << extent.mScreen.mX << ", " << extent.mScreen.mY << ", "
            << extent.mScreen.mWidth << " x " << extent.mScreen.mHeight << ") stands inside its box ("
            << box.mX << ", " << box.mY << ", " << box.mWidth << " x " << box.mHeight << ")";
        EXPECT_GT(extent.mNearest, camera->mNearClip) << "no part is cut off in front";
        EXPECT_LT(extent.mFarthest, camera->mFarClip) << "nor behind";
    }
}

} // namespace
