// The finger on the shipped battle scene: its camera and UI, the shipped forts (layer, collider, region
// parent), the fort labels over them and the shipped path dot.

#include "battle/control/Finger.h"
#include "battle/control/PointDelect.h"
#include "battle/forts/FortBase.h"
#include "battle/hud/HUDFort.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
        ASSERT_TRUE(BuildBoard());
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
    /// Runs frames until the frame count reaches pFrame.
    void StepTo(long pFrame) { StepFrames(pFrame - Time::FrameCount()); }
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
    finger->Init(MatchServices::Live(), FortCamp::Blue);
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

TEST_F(FingerShippedTest, ARefusalForFullSlotsBlinksTheStartFortsSlotRowAndAnExistingRoadDoesNot)
{
    LoadLevelOne();
    StepFrames(1);
    ASSERT_NE(FortOf(FortCamp::Blue), nullptr);
    ASSERT_NE(FortOf(FortCamp::Red), nullptr);
    ASSERT_NE(FortOf(FortCamp::Empty), nullptr);
    const Vector2 blue = ScreenOf(*FortOf(FortCamp::Blue));
    const Vector2 red = ScreenOf(*FortOf(FortCamp::Red));
    const Vector2 empty = ScreenOf(*FortOf(FortCamp::Empty));

    // A road to the red fort uses the blue fort's one slot; a drag to the neutral fort is then refused for
    // full slots, and one to the red fort again finds the road there (which blinks the road instead).
    constexpr long kFirst = 40;
    constexpr long kFull = 100;
    constexpr long kExisting = 240;
    constexpr long kWatch = 80; // frames watched after a release, well over one blink
    UseInput(ScriptedInput()
                 .Drag(3, kFirst, blue, red)
                 .Drag(60, kFull, blue, empty)
                 .Drag(200, kExisting, blue, red));
    LoadLevelOne();
    Finger* finger = NewObject("Controller")->AddComponent<Finger>();
    finger->PointObj = Resources::Load<GameObject>("Prefabs/Points/PathPoint");
    finger->Init(MatchServices::Live(), FortCamp::Blue);
    finger->Active(true);
    FortBase* start = FortOf(FortCamp::Blue);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->mHUD) << "the shipped battle gives the fort its label";
    GameObject* row = start->mHUD->mGobSlotRow.Get();
    ASSERT_NE(row, nullptr) << "the label template names its slot row";

    StepTo(kFirst);
    ASSERT_EQ(MapManager::Instance()->mRoadList.size(), 1u);
    ASSERT_TRUE(start->IsOutRoadMax()) << "the blue fort of level one has one slot, now used";

    // Which of the frames after a release show the row, and how often it turns on or off.
    struct Watched
    {
        int mHidden = 0;
        int mFlips = 0;
        bool mShownAtEnd = false;
    };
    auto watch = [&](long pRelease)
    {
        StepTo(pRelease - 5);
        EXPECT_TRUE(row->ActiveSelf()) << "the row is shown before the release";
        Watched out;
        bool shown = row->ActiveSelf();
        for (long frame = pRelease - 5; frame < pRelease + kWatch; ++frame)
        {
            StepFrames(1);
            out.mHidden += row->ActiveSelf() ? 0 : 1;
            out.mFlips += row->ActiveSelf() != shown ? 1 : 0;
            shown = row->ActiveSelf();
        }
        out.mShownAtEnd = shown;
        return out;
    };

    const Watched full = watch(kFull);
    EXPECT_EQ(MapManager::Instance()->mRoadList.size(), 1u) << "the order was refused";
    EXPECT_GT(full.mHidden, 0) << "the slot row goes dark";
    EXPECT_GE(full.mFlips, 4) << "and blinks, off and on more than once";
    EXPECT_TRUE(full.mShownAtEnd) << "the blink ends with the row shown";

    const Watched existing = watch(kExisting);
    EXPECT_EQ(MapManager::Instance()->mRoadList.size(), 1u);
    EXPECT_EQ(existing.mHidden, 0) << "a drag along an existing road leaves the slot row alone";
    EXPECT_EQ(existing.mFlips, 0);
}
