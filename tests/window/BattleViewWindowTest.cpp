// The battle as the player sees it through the tilted camera: forts big enough to read at arm's length,
// their labels standing clear above them, and the board filling the screen below the top bar.

#include "tests/window/WindowFixture.h"

#include "battle/forts/FortBase.h"
#include "battle/hud/HUDFort.h"
#include "battle/hud/PanelHUD.h"
#include "battle/map/MapManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/RectTransform.h"
#include "game/panels/PanelGame.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace engine;
using namespace window_testing;

namespace
{

class BattleViewWindowTest : public WindowFixture
{
};

/// The box of the pixels around pAt for which pTest holds: a fort's model seen from the tilted camera
/// rises above its foot, so the search reaches further up than down.
Rect PixelBox(const Screenshot& pShot, Vector2 pAt, const std::function<bool(Color32)>& pTest)
{
    int minX = pShot.mWidth;
    int maxX = -1;
    int minY = pShot.mHeight;
    int maxY = -1;
    for (int y = static_cast<int>(pAt.y) - 60; y <= static_cast<int>(pAt.y) + 140; ++y)
    {
        for (int x = static_cast<int>(pAt.x) - 110; x <= static_cast<int>(pAt.x) + 110; ++x)
        {
            if (x >= 0 && y >= 0 && x < pShot.mWidth && y < pShot.mHeight && pTest(pShot.At(x, y)))
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0)
    {
        return {};
    }
    return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
            static_cast<float>(maxY - minY + 1)};
}

bool Overlap(const Rect& pA, const Rect& pB)
{
    return pA.mX < pB.mX + pB.mWidth && pB.mX < pA.mX + pA.mWidth && pA.mY < pB.mY + pB.mHeight &&
           pB.mY < pA.mY + pA.mHeight;
}

TEST_F(BattleViewWindowTest, FortsAreAFifthOfTheScreenWideAndTheirLabelsStandClearAboveThem)
{
    StartGame(5);
    StartLevel(1);
    Step(30);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 2);
    game::MapManager* map = game::MapManager::Instance();
    ASSERT_NE(map, nullptr);
    game::PanelHUD* hud = game::UIManager::Instance()->GetUI<game::PanelHUD>();
    game::PanelGame* top = game::UIManager::Instance()->GetUI<game::PanelGame>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(top, nullptr);
    // The forts alone first: labels and the top bar off, so only the models are measured.
    hud->GetGameObject().SetActive(false);
    top->GetGameObject().SetActive(false);
    const Screenshot bare = Shoot();
    hud->GetGameObject().SetActive(true);
    top->GetGameObject().SetActive(true);
    Shoot();
    int measured = 0;
    for (const Handle<game::FortBase>& fort : map->FortList())
    {
        ASSERT_TRUE(fort);
        if (fort->Camp() == game::FortCamp::Empty)
        {
            continue;
        }
        ++measured;
        const Vector2 at = ScreenOf(fort->GetTransform().Position());
        const Rect body = PixelBox(bare, at, fort->Camp() == game::FortCamp::Blue ? IsBlueish : IsReddish);
        SCOPED_TRACE(testing::Message() << "fort at " << at.x << ", " << at.y);
        EXPECT_GE(body.mWidth, 0.18f * static_cast<float>(bare.mWidth)) << "wide enough to read";
        ASSERT_TRUE(fort->mHUD);
        const Rect label = fort->mHUD->GetComponent<RectTransform>()->ScreenRect();
        // The label's drawn parts: the troop box and the road slots (its own rect is a loose frame).
        for (const char* part : {"ImgTroopsBg", "Spades"})
        {
            const Rect drawn = BoxOf(fort->mHUD->GetTransform(), part);
            EXPECT_FALSE(Overlap(drawn, body)) << part << " covers its fort";
            EXPECT_GE(drawn.mY, body.mY + body.mHeight * 0.5f) << part << " stands above its fort";
        }
        EXPECT_GT(label.mWidth, 0.0f);
    }
    EXPECT_GE(measured, 2);
}

TEST_F(BattleViewWindowTest, TheBoardCoversTheScreenBelowTheTopBar)
{
    StartGame(5);
    StartLevel(1);
    Step(30);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 2);
    const game::MapManager* map = game::MapManager::Instance();
    ASSERT_NE(map, nullptr);
    game::PanelGame* top = game::UIManager::Instance()->GetUI<game::PanelGame>();
    ASSERT_NE(top, nullptr);
    const Screenshot& shot = Shoot();
    const Rect bar = BoxOf(top->GetTransform(), "TroopBar");
    ASSERT_GT(bar.mWidth, 0.0f);
    // The 3 x 5 cells' outer edges: half a cell beyond the corner cells' centres.
    const Vector3 half = map->PlatePosOffset * 0.5f;
    const Vector3 farCorner = map->CellCenter({1, 2}) + Vector3(half.x, half.y, 0.0f);
    const Vector3 nearCorner = map->CellCenter({-1, -2}) - Vector3(half.x, half.y, 0.0f);
    const float boardTop = std::min(ScreenOf(farCorner).y, bar.mY);
    const float boardBottom = std::max(ScreenOf(nearCorner).y, 0.0f);
    EXPECT_LE(ScreenOf(farCorner).y, bar.mY) << "the board's far edge stays below the top bar";
    EXPECT_GE((boardTop - boardBottom) / bar.mY, 0.85f)
        << "board from " << boardBottom << " to " << boardTop << " of " << bar.mY << " below the bar on a "
        << shot.mWidth << " x " << shot.mHeight << " screen";
}

TEST_F(BattleViewWindowTest, SoldiersOnTheFarRowAreAtLeastSixteenPixelsAcross)
{
    StartGame(5);
    StartLevel(1);
    Step(5);
    const game::MapManager* map = game::MapManager::Instance();
    ASSERT_NE(map, nullptr);
    // The far row is the smallest through the tilted camera.
    const Vector3 far = map->CellCenter({0, 2});
    // Every type of the two camps' soldiers (towers send the smallest).
    for (const char* type : {"Infantry", "Tank", "Tower"})
    {
        for (const char* camp : {"Blue", "Red"})
        {
            const std::string path = std::string("Prefabs/Soldier/") + type + "/Skin01/" + camp;
            const Handle<GameObject> prefab = Resources::Load<GameObject>(path);
            ASSERT_TRUE(prefab) << path;
            const Transform* body = prefab->GetTransform().Find("Model/Body");
            ASSERT_NE(body, nullptr) << path;
            const PrimitiveMesh* shape = body->GetGameObject().GetComponent<PrimitiveMesh>();
            ASSERT_NE(shape, nullptr) << path;
            // A diamond (a square turned a quarter) is as wide as its diagonal.
            const bool turned = std::fabs(body->LocalRotation().w) < 0.999f;
            const float across = shape->mSize.x * (turned ? std::sqrt(2.0f) : 1.0f);
            const float pixels = ScreenOf(far + Vector3(across * 0.5f, 0.0f, 0.0f)).x -
                                 ScreenOf(far - Vector3(across * 0.5f, 0.0f, 0.0f)).x;
            EXPECT_GE(pixels, 16.0f) << path;
        }
    }
}

} // namespace
