// SettingsEvents: a stored switch that changes is announced to its own hook, once, with the new value.

#include "tests/testing/HeadlessFixture.h"

#include "storage/Settings.h"
#include "storage/SettingsEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace
{

// Checks which writes to the stored settings reach the two hooks of SettingsEvents. SetUp installs
// hooks that append text such as "sound off" to mHeard; the tests then write through Settings and
// compare that list, so the number and the order of calls both count. A test that needs a
// different hook replaces it before its first write.
class SettingsEventsTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The record exists (with its first-run defaults) before the hooks listen.
        Settings::Instance();
        SettingsEvents& events = SettingsEvents::Current();
        events.DelSoundSwitched = [this](bool pOn)
        { mHeard.push_back(std::string("sound ") + (pOn ? "on" : "off")); };
        events.DelVibrateSwitched = [this](bool pOn)
        { mHeard.push_back(std::string("vibrate ") + (pOn ? "on" : "off")); };
    }

    std::vector<std::string> mHeard;
};

TEST_F(SettingsEventsTest, AChangedSwitchIsHeardOnceByItsOwnHookAfterItIsStored)
{
    // Reading the setting inside the hook proves the order; a read after SetBool returned could
    // not.
    SettingsEvents::Current().DelSoundSwitched = [this](bool pOn)
    {
        mHeard.push_back(std::string("sound ") + (pOn ? "on" : "off"));
        EXPECT_EQ(Settings::Instance().GetBool(SettingKey::Toggle_Sound), pOn)
            << "heard before it was stored";
    };
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    // Repeats the stored value, so four writes leave three entries.
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    Settings::Instance().SetBool(SettingKey::Toggle_Vibrate, false);
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, true);
    EXPECT_EQ(mHeard, (std::vector<std::string>{"sound off", "vibrate off", "sound on"}));
}

TEST_F(SettingsEventsTest, StoringTheSameValueOrAnotherKindOfValueIsNotHeard)
{
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, true);
    // Zero would pass for "off" if integer or float writes reached the hooks too.
    Settings::Instance().SetInt(SettingKey::Toggle_Sound, 0);
    Settings::Instance().SetFloat(SettingKey::Toggle_Vibrate, 0.0f);
    EXPECT_TRUE(mHeard.empty());
}

TEST_F(SettingsEventsTest, AHookNotSetIsSkipped)
{
    // Only the sound hook is emptied: its write must still be stored, and vibrate still heard.
    SettingsEvents::Current().DelSoundSwitched = nullptr;
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    Settings::Instance().SetBool(SettingKey::Toggle_Vibrate, false);
    EXPECT_EQ(mHeard, (std::vector<std::string>{"vibrate off"}));
    EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
}

TEST_F(SettingsEventsTest, EveryEngineStartsWithNoHooks)
{
    // SetUp filled both hooks, so finding them empty shows they did not outlive the rebuild.
    Rebuild();
    EXPECT_FALSE(SettingsEvents::Current().DelSoundSwitched);
    EXPECT_FALSE(SettingsEvents::Current().DelVibrateSwitched);
}

} // namespace
