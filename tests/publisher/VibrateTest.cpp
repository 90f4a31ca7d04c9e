/*
 * Checks which durations reach the device when a vibration is asked for through NativeTool
 * directly or through VibrateManager. The test device records the durations in order, and the
 * tests compare the whole list, so an extra or a late vibration fails them too. The manager's
 * switch is tried both as a value in memory and as the stored setting Toggle_Vibrate.
 */
#include "tests/publisher/FacadeTestEngine.h"

#include "publisher/NativeTool.h"
#include "publisher/VibrateManager.h"
#include "publisher/VibrateType.h"
#include "storage/Settings.h"

#include <vector>

using namespace engine;
using namespace game;

namespace
{

class VibrateTest : public facade_testing::FacadeTestEngine
{
};

TEST_F(VibrateTest, NativeToolAsksThePluginForTheDurationOfTypeAndIntensity)
{
    struct Case
    {
        VibrateType mType;
        float mIntensity;
        int mMilliseconds;
    };
    // Intensity shortens a vibration but does not scale it to nothing: Medium at 0.0 still lasts
    // 20 ms, and Heavy at 0.5 lasts 95 of its 110 ms.
    const std::vector<Case> cases = {
        {VibrateType::Light, 1.0f, 10}, {VibrateType::Medium, 1.0f, 40}, {VibrateType::Heavy, 1.0f, 110},
        {VibrateType::Heavy, 0.5f, 95}, {VibrateType::Light, 0.55f, 5},  {VibrateType::Medium, 0.0f, 20},
    };
    std::vector<int> expected;
    for (const Case& c : cases)
    {
        NativeTool::Shake(static_cast<int>(c.mType), c.mIntensity);
        expected.push_back(c.mMilliseconds);
        EXPECT_EQ(NativeTool::DurationMilliseconds(static_cast<int>(c.mType), c.mIntensity), c.mMilliseconds);
    }
    // One entry per Shake: asking for DurationMilliseconds in the loop must not vibrate as well.
    EXPECT_EQ(Device().Vibrations(), expected);
}

TEST_F(VibrateTest, SwitchedOffNothingVibratesAndSwitchedOnAgainItDoesAtOnce)
{
    VibrateManager& manager = VibrateManager::Instance();
    EXPECT_TRUE(manager.IsVibrateOn());
    manager.SetVibrateOn(false);
    manager.Vibrate(VibrateType::Medium, 1.0f);
    manager.Vibrate(VibrateType::Heavy, 1.0f);
    manager.Shake();
    EXPECT_TRUE(Device().Vibrations().empty());

    // The list holds just the two calls made from here on, so the three made while switched off
    // were dropped and not queued.
    manager.SetVibrateOn(true);
    manager.Vibrate(VibrateType::Medium, 1.0f);
    manager.Shake();
    EXPECT_EQ(Device().Vibrations(), (std::vector<int>{40, VibrateManager::DefaultVibrationMilliseconds}));
}

TEST_F(VibrateTest, ASwitchThatWasNeverStoredIsForgottenWhenTheManagerIsMadeAgain)
{
    // SetVibrateOn changes the manager alone and writes no setting, so the manager made after
    // Rebuild is on again.
    VibrateManager::Instance().SetVibrateOn(false);
    EXPECT_EQ(&VibrateManager::Instance(), &VibrateManager::Instance());
    Rebuild();
    EXPECT_TRUE(VibrateManager::Instance().IsVibrateOn());
    VibrateManager::Instance().Vibrate(VibrateType::Light, 1.0f);
    EXPECT_EQ(Device().Vibrations(), (std::vector<int>{10}));
}

TEST_F(VibrateTest, TheStoredVibrationSwitchAppliesWhenTheManagerIsMade)
{
    // Stored before the test first asks for the manager, so the value is picked up at creation and
    // not as a later change.
    Settings::Instance().SetBool(SettingKey::Toggle_Vibrate, false);
    VibrateManager& manager = VibrateManager::Instance();
    EXPECT_FALSE(manager.IsVibrateOn());
    manager.Vibrate(VibrateType::Heavy, 1.0f);
    manager.Shake();
    EXPECT_TRUE(Device().Vibrations().empty());
}

TEST_F(VibrateTest, StoringTheVibrationSwitchSwitchesTheManagerAtOnce)
{
    // The same reference is used throughout: the manager follows the setting without being made
    // again.
    VibrateManager& manager = VibrateManager::Instance();
    ASSERT_TRUE(manager.IsVibrateOn());
    Settings::Instance().SetBool(SettingKey::Toggle_Vibrate, false);
    EXPECT_FALSE(manager.IsVibrateOn());
    manager.Vibrate(VibrateType::Medium, 1.0f);
    EXPECT_TRUE(Device().Vibrations().empty());
    Settings::Instance().SetBool(SettingKey::Toggle_Vibrate, true);
    EXPECT_TRUE(manager.IsVibrateOn());
    manager.Vibrate(VibrateType::Medium, 1.0f);
    EXPECT_EQ(Device().Vibrations(), (std::vector<int>{40}));
}

} // namespace
