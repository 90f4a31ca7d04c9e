// PanelSettings on the shipped home screen: the switches show the stored settings, store every change at
// once and apply it at once (sound pauses or resumes, vibration stops or starts), keep it across a restart,
// and the privacy button opens the configured page.

#include "game/settings/PanelSettings.h"
#include "battle/BattleRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "publisher/PublisherRegistration.h"
#include "publisher/VibrateManager.h"
#include "publisher/VibrateType.h"
#include "storage/Settings.h"
#include "storage/SettingsEvents.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"
#include "ui/audio/AudioManager.h"
#include "ui/widgets/UIToggleSwap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Loads the shipped home scene, clicks the settings panel's switches and buttons, and checks that
// each change reaches the stored settings, the audio or vibration side and the signs on screen.
// SetUp and every restart go through LoadHome, which registers the components and scenes before
// loading. Stored settings outlive Rebuild, which is how a restart is played through. Clicks go
// through the real button components, and the effects are read from the null audio device and the
// test device.
class PanelSettingsTest : public testing_support::HeadlessFixture
{
protected:
    PanelSettingsTest()
        : HeadlessFixture(
              testing_support::TestEngineOptions{.mDataFolder = testing_support::DataFolder::Temporary,
                                                 .mStores = testing_support::Stores::KeptMemory,
                                                 .mAssetFolder = testing_support::kShippedAssets})
    {
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        LoadHome();
    }

    /// Registers everything and loads the shipped home scene, as the program does after the init scene.
    void LoadHome()
    {
        // The component types have to be known before a scene made of them is loaded. A rebuilt
        // engine goes through the same steps again.
        engine::RegisterEngineComponents();
        engine::RegisterUiKitComponents();
        RegisterTerrainComponents();
        RegisterPublisherComponents();
        RegisterUiComponents();
        RegisterBattleComponents();
        RegisterStorageComponents();
        RegisterGameComponents();
        GetEngine().RegisterScene(0, "Scenes/Init");
        GetEngine().RegisterScene(1, "Scenes/Home");
        GetEngine().RegisterScene(2, "Scenes/Battle");
        ASSERT_TRUE(GetEngine().LoadScene(1));
        StepFrames(1);
        // The message is built only when the assertion fails, so the first element is read only if
        // there is one.
        ASSERT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
        ASSERT_NE(UIManager::Instance(), nullptr);
    }

    PanelSettings& Open()
    {
        PanelSettings* panel = UIManager::Instance()->OpenUI<PanelSettings>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    static UIToggleSwap& Sound(PanelSettings& pPanel) { return *pPanel.mTglSound; }
    static UIToggleSwap& Vibrate(PanelSettings& pPanel) { return *pPanel.mTglVibrate; }
    static void Click(UIToggleSwap& pToggle) { pToggle.GetComponent<Button>()->Click(); }
    /// Whether the sign of pOn is the one shown.
    static bool Shows(const UIToggleSwap& pToggle, bool pOn)
    {
        // Both signs are checked, so a switch that shows both or neither counts as wrong for on
        // and for off.
        return pToggle.mSignOn->ActiveSelf() == pOn && pToggle.mSignOff->ActiveSelf() == !pOn;
    }
    // The cast to a reference throws if the engine runs on another audio device, so a wrong set-up
    // can't pass unnoticed.
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(GetEngine().GetAudio()); }
};

TEST_F(PanelSettingsTest, TheHomeRootHoldsTheSettingsPanelClosedAndFullyWired)
{
    PanelSettings* panel = UIManager::Instance()->GetUI<PanelSettings>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(panel->GetGameObject().Layer(), 5);
    EXPECT_TRUE(panel->mCloseOnBack);
    // The list is evaluated before the loop starts. In the longer entries the && stops at an empty
    // toggle, so a missing link gives false instead of being followed.
    for (const bool set :
         {bool(panel->mTglSound), bool(panel->mTglVibrate), bool(panel->mBtnPrivacy), bool(panel->mBtnClose),
          panel->mTglSound && panel->mTglSound->mSignOn && panel->mTglSound->mSignOff,
          panel->mTglVibrate && panel->mTglVibrate->mSignOn && panel->mTglVibrate->mSignOff})
    {
        EXPECT_TRUE(set);
    }
}

TEST_F(PanelSettingsTest, AFreshInstallShowsBothSwitchesOn)
{
    PanelSettings& panel = Open();
    EXPECT_TRUE(Sound(panel).IsOn());
    EXPECT_TRUE(Vibrate(panel).IsOn());
    EXPECT_TRUE(Shows(Sound(panel), true));
    EXPECT_TRUE(Shows(Vibrate(panel), true));
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate));
}

TEST_F(PanelSettingsTest, TheSoundSwitchStoresAndAppliesAtOnce)
{
    PanelSettings& panel = Open();
    // The sound has to be running at first, or the pause seen after the click would prove nothing.
    ASSERT_FALSE(Audio().IsPaused());
    Click(Sound(panel));
    EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    EXPECT_TRUE(Audio().IsPaused());
    EXPECT_TRUE(Shows(Sound(panel), false));
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate)) << "the other switch stays";
    Click(Sound(panel));
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    EXPECT_FALSE(Audio().IsPaused());
}

TEST_F(PanelSettingsTest, SoundSwitchedOnAtHomeAfterAStartWithItOffStartsTheHomeMusic)
{
    // The setting is changed before the scene is loaded again, so the new home screen starts with
    // sound already off.
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    // The home screen starts afresh with sound off: its music is asked for and stays silent.
    ASSERT_TRUE(GetEngine().LoadScene(1));
    StepFrames(1);
    const Handle<AudioSource> music = AudioManager::Instance()->mMusicPlayer;
    ASSERT_TRUE(music);
    ASSERT_FALSE(music->IsPlaying());
    // The one play counted here comes from SetUp, which loaded the home scene while sound was
    // still on.
    ASSERT_EQ(Audio().PlayCount(), 1u) << "only the music of the first home screen played";

    PanelSettings& panel = Open();
    Click(Sound(panel));
    ASSERT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    EXPECT_FALSE(Audio().IsPaused());
    ASSERT_TRUE(music->IsPlaying());
    const NullAudio::Voice* voice = Audio().Find(music->MainVoice());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->mClip->Name(), "Synth/BackgroundLoop");
    EXPECT_TRUE(voice->mLoop);
    // The volume is copied, because the voice is looked up afresh after the next two clicks
    // instead of reusing this pointer.
    const float volume = voice->mVolume;
    EXPECT_FLOAT_EQ(volume, music->mVolume);

    // Off and on again resumes that music: no second loop, no louder one.
    Click(Sound(panel));
    Click(Sound(panel));
    EXPECT_FALSE(Audio().IsPaused());
    EXPECT_EQ(Audio().Voices().size(), 1u);
    // One play from the first home screen and one from switching sound on make two. A third would
    // mean that the music was started again instead of resumed.
    EXPECT_EQ(Audio().PlayCount(), 2u);
    ASSERT_NE(Audio().Find(music->MainVoice()), nullptr);
    EXPECT_FLOAT_EQ(Audio().Find(music->MainVoice())->mVolume, volume);
}

TEST_F(PanelSettingsTest, TheVibrationSwitchStopsAndRestoresVibrationAtOnce)
{
    PanelSettings& panel = Open();
    Click(Vibrate(panel));
    EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate));
    EXPECT_FALSE(VibrateManager::Instance().IsVibrateOn());
    // Both ways of asking for a vibration are tried while the switch is off, and the device must
    // record neither.
    VibrateManager::Instance().Vibrate(VibrateType::Heavy, 1.0f);
    VibrateManager::Instance().Shake();
    EXPECT_TRUE(Device().Vibrations().empty());
    Click(Vibrate(panel));
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate));
    VibrateManager::Instance().Vibrate(VibrateType::Heavy, 1.0f);
    // The list holds only the request made after switching on again, so the earlier ones were
    // dropped and not kept for later.
    EXPECT_EQ(Device().Vibrations(), (std::vector<int>{110}));
    EXPECT_FALSE(Audio().IsPaused()) << "the sound switch is untouched";
}

TEST_F(PanelSettingsTest, SwitchesOffSurviveARestartAndTheNextOpeningShowsThem)
{
    {
        // The inner block ends the life of this reference before Rebuild takes the engine and its
        // panels away.
        PanelSettings& panel = Open();
        Click(Sound(panel));
        Click(Vibrate(panel));
    }
    Rebuild();
    LoadHome();
    // Checked before the panel is opened, so the stored values must have been applied by the start
    // itself and not by the switches.
    EXPECT_TRUE(Audio().IsPaused()) << "applied at start-up";
    EXPECT_FALSE(VibrateManager::Instance().IsVibrateOn());
    PanelSettings& panel = Open();
    EXPECT_FALSE(Sound(panel).IsOn());
    EXPECT_FALSE(Vibrate(panel).IsOn());
    EXPECT_TRUE(Shows(Sound(panel), false));
    EXPECT_TRUE(Shows(Vibrate(panel), false));
    EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Sound)) << "opening stores nothing new";
    // Switching vibration on again must leave the sound switch off, so the two settings stay
    // independent after a restart too.
    Click(Vibrate(panel));
    EXPECT_TRUE(VibrateManager::Instance().IsVibrateOn());
    EXPECT_FALSE(Sound(panel).IsOn());
}

TEST_F(PanelSettingsTest, ReopeningDoesNotStackListeners)
{
    int heard = 0;
    for (int i = 0; i < 3; ++i)
    {
        // The first pass closes a panel that isn't open yet, and the later ones close and reopen
        // it. If each opening added a listener, three would be counted below.
        UIManager::Instance()->CloseUI<PanelSettings>();
        Open();
    }
    PanelSettings& panel = *UIManager::Instance()->GetUI<PanelSettings>();
    EXPECT_EQ(Sound(panel).GetComponent<Button>()->mOnClick.ListenerCount(), 1u);
    SettingsEvents::Current().DelSoundSwitched = [&heard](bool) { ++heard; };
    Click(Sound(panel));
    // One click has to be reported once. A second listener would also turn the switch straight
    // back.
    EXPECT_EQ(heard, 1);
}

TEST_F(PanelSettingsTest, PrivacyOpensTheConfiguredPageAndCloseClosesThePanel)
{
    PanelSettings& panel = Open();
    panel.mBtnPrivacy->Click();
    // Comparing the whole list also shows that one click opens one page and no more.
    EXPECT_EQ(Device().OpenedUrls(), (std::vector<std::string>{"https://example.invalid/privacy"}));
    panel.mBtnClose->Click();
    EXPECT_FALSE(panel.IsOpened());
}

class PanelSettingsConfiguredTest : public PanelSettingsTest
{
protected:
    void SetUp() override
    {
        // The file is written before the base set-up, which loads the home scene, so the
        // configured address is in place from the start.
        WriteDataFile("publisher.json", R"({"PRIVACY_URL": "https://fake-privacy.example/p"})");
        PanelSettingsTest::SetUp();
    }
};

TEST_F(PanelSettingsConfiguredTest, PrivacyOpensTheAddressOfPublisherJson)
{
    // Follows the address all the way from the file to the device, where it has to replace the
    // default page that the test above expects.
    Open().mBtnPrivacy->Click();
    EXPECT_EQ(Device().OpenedUrls(), (std::vector<std::string>{"https://fake-privacy.example/p"}));
}

} // namespace
