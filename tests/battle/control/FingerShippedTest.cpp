// The finger on the shipped battle scene: its camera and UI, the shipped forts (layer, collider, region
// parent), the fort labels over them and the shipped path dot.

#include "battle/control/Finger.h"
#include "battle/control/PointDelect.h"
#include "battle/forts/FortBase.h"
#include "battle/game/BattleBoard.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/EventSystem.h"
#include "storage/PlayerData.h"
#include "tests/battle/BattleFixture.h"
#include "tests/testing/SceneObjects.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;
using battletest::ShippedBattleFixture;

namespace
{

class FingerShippedTest : public ShippedBattleFixture
{
protected:
    /// The battle scene of level 1 built as for a match.
    void LoadLevelOne()
    {
        GetEngine().RegisterScene(2, "Scenes/Battle");
        PlayerData::Instance().SetLevel(1);
        ASSERT_TRUE(GetEngine().LoadScene(2));
        testing_support::RemoveRootObjects("BattleController");
        ASSERT_TRUE(BattleBoard::Build());
    }
    /// The fort of pCamp on the map.
    static FortBase* FortOf(FortCamp pCamp)
    {
        for (const Handle<FortBase>& fort : MapManager::Instance()->FortList())
        {
            if (fort && fort->Camp() == pCamp)
            {
                return fort.Get();
            }
        }
        return nullptr;
    }
    static Vector2 ScreenOf(const FortBase& pFort)
    {
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(pFort.GetTransform().Position());
        return {screen.x, screen.y};
    }
};

} // namespace

TEST_F(FingerShippedTest, ADragFromTheBlueFortToTheRedFortOfLevelOneDigsARoad)
{
    // Where the forts show, read from a first build of the level.
    LoadLevelOne();
    StepFrames(1);
    ASSERT_NE(Camera::Main(), nullptr);
    // The scene's UI answers IsTouchUI: the fort labels over the forts must not count as UI.
    ASSERT_NE(EventSystem::Current(), nullptr);
    ASSERT_NE(FortOf(FortCamp::Blue), nullptr);
    ASSERT_NE(FortOf(FortCamp::Red), nullptr);
    const Vector2 blue = ScreenOf(*FortOf(FortCamp::Blue));
    const Vector2 red = ScreenOf(*FortOf(FortCamp::Red));

    UseInput(ScriptedInput().Drag(3, 60, blue, red));
    LoadLevelOne();
    Finger* finger = NewObject("Controller")->AddComponent<Finger>();
    finger->PointObj = Resources::Load<GameObject>("Prefabs/Points/PathPoint");
    ASSERT_TRUE(finger->PointObj);
    finger->Init(FortCamp::Blue);
    finger->Active(true);
    StepFrames(59);
    EXPECT_TRUE(finger->IsDrawing) << "the press on the blue fort starts a drawing";
    EXPECT_GE(FindObjectsOfType<PointDelect>().size(), 5u);
    EXPECT_EQ(finger->mEndFort.Get(), FortOf(FortCamp::Red));
    StepFrames(1);
    const std::vector<std::shared_ptr<Road>>& roads = MapManager::Instance()->mRoadList;
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0]->mStartFort.Get(), FortOf(FortCamp::Blue));
    EXPECT_EQ(roads[0]->mEndFort.Get(), FortOf(FortCamp::Red));
    EXPECT_TRUE(finger->IsDigging);
}
