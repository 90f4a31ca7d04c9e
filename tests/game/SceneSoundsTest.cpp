// The shipped scenes' sound: the home and battle scenes carry an AudioManager whose banks name synthesized
// clips, and their controllers start the background loop; the init scene is silent.

#include "battle/BattleRegistration.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "publisher/PublisherRegistration.h"
#include "storage/Settings.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/UiRegistration.h"
#include "ui/audio/AudioManager.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

// Loads the shipped scenes on a headless engine and reads what they play from the null audio
// backend, which keeps its voices and a play count without making sound. The battle test goes from
// the manager's clip bank to its music source and on to the voice behind it, so a bank that is
// right but not playing would still fail. The remaining tests cover the home screen's music, the
// silent init scene and the stored sound switch.
class SceneSoundsTest : public testing_support::HeadlessFixture
{
protected:
    SceneSoundsTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
    {
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // All component types are registered before a test loads a scene, because the scene files
        // are built from them. The scenes are numbered here as well, and the tests load them by
        // that index: 0 init, 1 home, 2 battle.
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
    }

    // The cast to a reference throws std::bad_cast when the engine runs another audio backend, so
    // a wrong setup ends the test instead of giving a null pointer.
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(GetEngine().GetAudio()); }

    /// The clip name of pType in the running manager's bank, "" when it has none.
    static std::string ClipOf(SoundType pType)
    {
        // Needs a running manager, so the caller checks Instance() against null first.
        const auto clip = AudioManager::Instance()->GetClip(pType);
        return clip ? clip->Name() : "";
    }
};

TEST_F(SceneSoundsTest, TheBattleHasAClipForEveryMomentOfTheMatchAndLoopsItsMusic)
{
    ASSERT_TRUE(GetEngine().LoadScene(2));
    // Frames must pass after the load, as the controllers start the music once the scene runs.
    StepFrames(2);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(ClipOf(SoundType::Kick_Normal), "Synth/KickNormal");
    EXPECT_EQ(ClipOf(SoundType::Kick_Door), "Synth/KickDoor");
    EXPECT_EQ(ClipOf(SoundType::Enemy_Die), "Synth/EnemyDie");
    EXPECT_EQ(ClipOf(SoundType::Crumble_Wood), "Synth/CrumbleWood");
    EXPECT_EQ(ClipOf(SoundType::Crumble_Pot), "Synth/CrumblePot");
    EXPECT_EQ(ClipOf(SoundType::Crumble_Wall), "Synth/CrumbleWall");
    EXPECT_EQ(ClipOf(SoundType::Fall_Water), "Synth/FallWater");
    EXPECT_EQ(ClipOf(SoundType::Bomb_Explode), "Synth/BombExplode");
    EXPECT_EQ(ClipOf(SoundType::Fort_Capture), "Synth/Capture");
    EXPECT_EQ(ClipOf(SoundType::Music_Background), "Synth/BackgroundLoop");

    const AudioSource* music = AudioManager::Instance()->mMusicPlayer.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    // The source gives the id of its voice and the backend looks it up; null would mean that the
    // source claims to play something the backend does not know.
    const NullAudio::Voice* voice = Audio().Find(music->MainVoice());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->mClip->Name(), "Synth/BackgroundLoop");
    EXPECT_TRUE(voice->mLoop);
    // Headless, no sample of any clip was made.
    EXPECT_FALSE(voice->mClip->SamplesMade());
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(SceneSoundsTest, TheHomeScreenLoopsTheMusicToo)
{
    ASSERT_TRUE(GetEngine().LoadScene(1));
    StepFrames(2);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    const AudioSource* music = AudioManager::Instance()->mMusicPlayer.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Audio().Voices().size(), 1u);
    // With a single voice in the map, begin() is the music's.
    EXPECT_EQ(Audio().Voices().begin()->second.mClip->Name(), "Synth/BackgroundLoop");
}

TEST_F(SceneSoundsTest, TheInitSceneIsSilent)
{
    ASSERT_TRUE(GetEngine().LoadScene(0));
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_EQ(Audio().PlayCount(), 0u);
}

TEST_F(SceneSoundsTest, AStoredSwitchOffKeepsTheShippedScenesSilent)
{
    ASSERT_TRUE(GetEngine().LoadScene(1));
    StepFrames(1);
    // Switched off while the home music plays, this pauses the audio at once. The battle loaded
    // next must take the stored value over and leave its own music unstarted.
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    EXPECT_TRUE(Audio().IsPaused());
    ASSERT_TRUE(GetEngine().LoadScene(2));
    StepFrames(2);
    EXPECT_TRUE(Audio().IsPaused());
    EXPECT_FALSE(AudioManager::Instance()->mMusicPlayer->IsPlaying());
}

} // namespace
