// What a player sees in the window: the home screen, the forts' camp colours, dug tunnels and labels,
// read back from real frames drawn by the GL renderer.

#include "tests/window/WindowFixture.h"

#include "storage/Settings.h"

#include "battle/forts/FortBase.h"
#include "battle/hud/HUDFort.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/flow/GameManager.h"
#include "game/home/PanelMain.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace engine;
using namespace window_testing;

namespace
{

/// Brightness along the middle of the finished roads, and the colour of the ground 2.2 units to their
/// sides (medians, so a fort or a crossing road beside a sample does not count).
struct TunnelSamples
{
    int mRoads = 0;
    float mTunnelLuma = 0.0f;
    float mSurfaceLuma = 0.0f;
    Vector3 mSurfaceColour{0.0f};
};

class WindowScreensTest : public WindowFixture
{
protected:
    static TunnelSamples SampleTunnels(const Screenshot& pShot, const game::MapManager& pMap);
};

/// The median of pValues (which it sorts).
float Median(std::vector<float>& pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues.empty() ? 0.0f : pValues[pValues.size() / 2];
}

TEST_F(WindowScreensTest, TheHomeScreenShowsMoreThanTheBackground)
{
    StartGame(3);
    Step(20);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 1);
    const Screenshot& shot = Shoot();
    ASSERT_EQ(shot.mWidth, static_cast<int>(GetEngine().ScreenSize().x));
    ASSERT_EQ(shot.mHeight, static_cast<int>(GetEngine().ScreenSize().y));
    const Color32 background = Texture2D::ToColor32(Camera::Main()->mBackgroundColor);
    auto differs = [&](Color32 p) {
        return std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) >
               24;
    };
    const int radius = std::max(shot.mWidth, shot.mHeight);
    const int shown = CountAround(shot, {shot.mWidth / 2.0f, shot.mHeight / 2.0f}, radius, differs);
    EXPECT_GT(shown, shot.mWidth * shot.mHeight / 50) << "at least 2 % of the screen is UI";

    // The play button is where its rect says, in its green.
    auto* panel = FindObjectOfType<game::PanelMain>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->mBtnPlay);
    const Rect button = panel->mBtnPlay->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    auto green = [](Color32 p) { return p.g > p.r + 60 && p.g > p.b + 30; };
    const Vector2 corner(button.mX + 6.0f, button.mY + 6.0f); // off the label in the middle
    EXPECT_GT(CountAround(shot, corner, 3, green), 40);
}

TEST_F(WindowScreensTest, TextIsDrawnInsideItsLabelBox)
{
    StartGame(3);
    Step(20);
    auto* panel = FindObjectOfType<game::PanelMain>();
    ASSERT_NE(panel, nullptr);
    Text* label = panel->mBtnPlay->GetGameObject().GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->mText.empty());
    const Rect box = label->GetRectTransform()->ScreenRect();
    auto white = [](Color32 p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    const Screenshot& shot = Shoot();
    const int radius = static_cast<int>(std::min(box.mWidth, box.mHeight) / 2.0f) - 1;
    const int inside = CountAround(shot, box.Center(), radius, white);
    EXPECT_GT(inside, 50) << "the label's glyphs show white in the middle of the button";

    // The same frame without the text has none of that white.
    label->mText.clear();
    const Screenshot& blank = Shoot();
    EXPECT_EQ(CountAround(blank, box.Center(), radius, white), 0);
}

TEST_F(WindowScreensTest, AtTheStartOfABattleTheFortsShowTheirCampColours)
{
    StartGame(5);
    // The board alone: the first-match guide would lie over the forts.
    game::Settings::Instance().SetBool(game::SettingKey::Guide_FirstMatchDone, true);
    StartLevel(1);
    Step(30);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 2);
    game::MapManager* map = game::MapManager::Instance();
    ASSERT_NE(map, nullptr);
    const Screenshot& shot = Shoot();
    int blue = 0;
    int red = 0;
    for (const Handle<game::FortBase>& fort : map->FortList())
    {
        ASSERT_TRUE(fort);
        const Vector2 at = ScreenOf(fort->GetTransform().Position());
        // The fort's label stands above its roof with colours of its own.
        ASSERT_TRUE(fort->mHUD);
        const Rect label = fort->mHUD->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(label.Center().y, at.y) << "the label stands above its fort";
        if (fort->Camp() == game::FortCamp::Blue)
        {
            ++blue;
            EXPECT_GT(CountAroundOutside(shot, at, 20, label, IsBlueish), 100)
                << "blue fort at " << at.x << ", " << at.y;
            EXPECT_EQ(CountAroundOutside(shot, at, 20, label, IsReddish), 0);
        }
        else if (fort->Camp() == game::FortCamp::Red)
        {
            ++red;
            EXPECT_GT(CountAroundOutside(shot, at, 20, label, IsReddish), 100)
                << "red fort at " << at.x << ", " << at.y;
            EXPECT_EQ(CountAroundOutside(shot, at, 20, label, IsBlueish), 0);
        }
    }
    EXPECT_GE(blue, 1);
    EXPECT_GE(red, 1);
}

TunnelSamples WindowScreensTest::SampleTunnels(const Screenshot& pShot, const game::MapManager& pMap)
{
    TunnelSamples samples;
    std::vector<float> tunnel;
    std::vector<float> beside;
    std::vector<float> channels[3];
    for (const std::shared_ptr<game::Road>& road : pMap.mRoadList)
    {
        if (!road->IsFinished || road->mForwardPath.size() < 6)
        {
            continue;
        }
        ++samples.mRoads;
        const std::vector<Vector3>& path = road->mForwardPath;
        // The middle of the road, away from the forts at its ends.
        for (std::size_t i = path.size() / 4; i < path.size() * 3 / 4; ++i)
        {
            const Vector3 along = glm::normalize(path[i + 1] - path[i - 1]);
            const Vector3 side(-along.y, along.x, 0.0f);
            tunnel.push_back(
                Luma(pShot.At(static_cast<int>(ScreenOf(path[i]).x), static_cast<int>(ScreenOf(path[i]).y))));
            for (const float s : {-2.2f, 2.2f})
            {
                const Vector2 at = ScreenOf(path[i] + side * s);
                const Color32 pixel = pShot.At(static_cast<int>(at.x), static_cast<int>(at.y));
                beside.push_back(Luma(pixel));
                channels[0].push_back(pixel.r);
                channels[1].push_back(pixel.g);
                channels[2].push_back(pixel.b);
            }
        }
    }
    samples.mTunnelLuma = Median(tunnel);
    samples.mSurfaceLuma = Median(beside);
    samples.mSurfaceColour = {Median(channels[0]), Median(channels[1]), Median(channels[2])};
    return samples;
}

TEST_F(WindowScreensTest, UndugGroundIsOneUnbrokenSurfaceWhereTheRegionsMeet)
{
    // Regions overlap at their borders under transforms of their own; no pixel between them may show the
    // walls or floor below. Away from the forts (whose stamps dig a pit round them) and their labels,
    // the ground of a fresh board is surface colour throughout.
    StartGame(5);
    game::Settings::Instance().SetBool(game::SettingKey::Guide_FirstMatchDone, true);
    StartLevel(1);
    Step(30);
    game::MapManager* map = game::MapManager::Instance();
    ASSERT_NE(map, nullptr);
    // Each fort as its foot, the top of its model seen through the tilted camera, and a reach around both.
    struct FortOnScreen
    {
        Vector2 mFoot;
        Vector2 mTop;
        float mReach;
    };
    std::vector<FortOnScreen> forts;
    std::vector<Rect> labels;
    for (const Handle<game::FortBase>& fort : map->FortList())
    {
        ASSERT_TRUE(fort);
        const Vector3 at = fort->GetTransform().Position();
        const Vector2 centre = ScreenOf(at);
        forts.push_back({centre, ScreenOf(at + Vector3(0.0f, 0.0f, -4.0f)),
                         glm::length(ScreenOf(at + Vector3(2.5f, 0.0f, 0.0f)) - centre)});
        if (fort->mHUD)
        {
            labels.push_back(fort->mHUD->GetComponent<RectTransform>()->ScreenRect());
        }
    }
    ASSERT_FALSE(forts.empty());
    const Screenshot& shot = Shoot();
    // The board below the top bar, the clock and the troop bar, and short of the ring beyond its far
    // edge, where the map's props stand.
    const Vector3 farEdge = map->CellCenter({0, 2}) + Vector3(0.0f, map->PlatePosOffset.y * 0.5f, 0.0f);
    const int top = std::min(shot.mHeight - 170, static_cast<int>(ScreenOf(farEdge).y));
    std::vector<float> ground;
    int sampled = 0;
    int dark = 0;
    std::vector<Vector2> where;
    for (int pass = 0; pass < 2; ++pass)
    {
        const float surface = pass == 1 ? Median(ground) : 0.0f;
        for (int y = 0; y < top; ++y)
        {
            for (int x = 0; x < shot.mWidth; ++x)
            {
                const Vector2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const bool nearFort =
                    std::any_of(forts.begin(), forts.end(),
                                [&](const FortOnScreen& pFort)
                                {
                                    const Vector2 along = pFort.mTop - pFort.mFoot;
                                    const float t =
                                        std::clamp(glm::dot(at - pFort.mFoot, along) / glm::dot(along, along),
                                                   0.0f, 1.0f);
                                    return glm::length(at - (pFort.mFoot + along * t)) < pFort.mReach;
                                });
                const bool underLabel = std::any_of(labels.begin(), labels.end(),
                                                    [&](const Rect& pLabel) { return pLabel.Contains(at); });
                if (nearFort || underLabel)
                {
                    continue;
                }
                const float luma = Luma(shot.At(x, y));
                if (pass == 0)
                {
                    ground.push_back(luma);
                    continue;
                }
                ++sampled;
                if (luma < surface - 30.0f)
                {
                    ++dark;
                    if (where.size() < 5)
                    {
                        where.push_back(at);
                    }
                }
            }
        }
    }
    EXPECT_GT(sampled, shot.mWidth * top / 2) << "most of the board is open ground";
    EXPECT_EQ(dark, 0) << "pixels darker than the surface, the first at "
                       << (where.empty() ? Vector2(0.0f) : where.front()).x << ", "
                       << (where.empty() ? Vector2(0.0f) : where.front()).y;
}

TEST_F(WindowScreensTest, EachMapThemeHasItsOwnGroundAndItsTunnelsStayDarkerThanIt)
{
    struct Case
    {
        int mLevel;
        int mMap;
        const char* mTheme;
    };
    // Five levels make one map: the fifth of each map, when the player has learnt to dig.
    const Case cases[] = {{5, 0, "forest"}, {10, 1, "ice age"}, {15, 2, "desert"}};
    StartGame(3, true);
    std::vector<Vector3> grounds;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mTheme);
        StartLevel(c.mLevel);
        // Twenty seconds of autoplay: both camps have dug their first roads.
        Step(1200, false);
        ASSERT_EQ(game::GameManager::Instance().CurrentMapID(), c.mMap);
        game::MapManager* map = game::MapManager::Instance();
        ASSERT_NE(map, nullptr);
        const TunnelSamples samples = SampleTunnels(Shoot(), *map);
        ASSERT_GE(samples.mRoads, 1) << "no finished road after twenty seconds of autoplay ("
                                     << map->mRoadList.size() << " roads)";
        EXPECT_LT(samples.mTunnelLuma + 40.0f, samples.mSurfaceLuma)
            << "tunnel " << samples.mTunnelLuma << ", surface " << samples.mSurfaceLuma;
        for (std::size_t k = 0; k < grounds.size(); ++k)
        {
            // Told apart at a glance: well beyond what lighting and rounding move a colour.
            EXPECT_GT(glm::length(samples.mSurfaceColour - grounds[k]), 40.0f)
                << "the same ground as " << cases[k].mTheme;
        }
        grounds.push_back(samples.mSurfaceColour);
    }
}

} // namespace
