// The settings panel in a real window: opened over the home screen, each switch shows green while on and
// grey once clicked off.

#include "tests/window/WindowFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/RectTransform.h"
#include "game/settings/PanelSettings.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class WindowSettingsTest : public window_testing::WindowFixture
{
};

/// Pixels around the left end of pToggle's track (clear of its knob and its label) for which pTest holds.
int CountOnTrack(const Screenshot& pShot, const game::UIToggleSwap& pToggle,
                 const std::function<bool(Color32)>& pTest)
{
    const Rect track = pToggle.GetComponent<RectTransform>()->ScreenRect();
    return window_testing::CountAround(pShot, {track.mX + 6.0f, track.mY + track.mHeight * 0.5f}, 3, pTest);
}

TEST_F(WindowSettingsTest, TheSwitchesShowGreenWhileOnAndGreyOnceOff)
{
    StartGame(3);
    Step(10);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 1);
    game::PanelSettings* panel = game::UIManager::Instance()->OpenUI<game::PanelSettings>();
    ASSERT_NE(panel, nullptr);
    auto green = [](Color32 p) { return p.g > p.r + 60 && p.g > p.b + 30; };
    auto grey = [](Color32 p) { return std::abs(p.r - p.g) < 24 && std::abs(p.g - p.b) < 24 && p.r > 110; };
    {
        const Screenshot& shot = Shoot();
        EXPECT_GT(CountOnTrack(shot, *panel->mTglSound, green), 40);
        EXPECT_GT(CountOnTrack(shot, *panel->mTglVibrate, green), 40);
    }
    panel->mTglSound->GetComponent<Button>()->Click();
    const Screenshot& shot = Shoot();
    EXPECT_GT(CountOnTrack(shot, *panel->mTglSound, grey), 40);
    EXPECT_EQ(CountOnTrack(shot, *panel->mTglSound, green), 0);
    EXPECT_GT(CountOnTrack(shot, *panel->mTglVibrate, green), 40);
}

} // namespace
