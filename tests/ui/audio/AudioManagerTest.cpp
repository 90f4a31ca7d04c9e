// AudioManager on the silent back-end: its banks, its two players and its loops, the sound switch (in the
// manager and in the stored settings), and what plays nothing.

#include "tests/testing/HeadlessFixture.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "storage/Settings.h"
#include "ui/UiRegistration.h"
#include "ui/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

using Clip = std::shared_ptr<const AudioClip>;

/// A second of quiet tone named pName, at 1000 frames a second.
Clip Tone(const std::string& pName)
{
    // Each call makes a new clip object. Shared pointers compare by address, so two tones differ
    // even though their samples are equal.
    return std::make_shared<const AudioClip>(pName, 1000, 1, std::vector<float>(1000, 0.1f));
}

// A plain function, so that its address can be registered with the clip library as the source of
// the clip.
std::shared_ptr<const AudioClip> LibraryTone()
{
    return Tone("Test/LibraryTone");
}

class AudioManagerTest : public testing_support::HeadlessFixture
{
protected:
    // The stores have to outlive Rebuild(): one test saves the sound switch, rebuilds the engine
    // and expects the new manager to read the saved value.
    AudioManagerTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mStores = testing_support::Stores::KeptMemory})
    {
    }

    // Casting to a reference throws if the engine runs another back-end, so a wrong set-up fails
    // at once and not through a null pointer.
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(GetEngine().GetAudio()); }

    /// A manager that starts with pPacks, as a scene would give them.
    AudioManager& Start(std::vector<SoundPack> pPacks)
    {
        GameObject* object = NewObject("AudioManager");
        // Inactive while the component is added, so the packs are in place before the manager
        // starts and builds its banks from them.
        object->SetActive(false);
        AudioManager* manager = object->AddComponent<AudioManager>();
        manager->soundPacks = std::move(pPacks);
        object->SetActive(true);
        return *manager;
    }

    /// The only voice playing now; fails the test when there is not exactly one.
    const NullAudio::Voice& OnlyVoice()
    {
        EXPECT_EQ(Audio().Voices().size(), 1u);
        // EXPECT_EQ does not end the test, so an empty voice stands in when nothing plays. Without
        // it, the return would dereference begin() of an empty collection.
        static const NullAudio::Voice none;
        return Audio().Voices().empty() ? none : Audio().Voices().begin()->second;
    }

    const Clip mKick = Tone("Test/Kick");
    const Clip mKickAgain = Tone("Test/KickAgain");
    const Clip mDie = Tone("Test/Die");
    const Clip mMusic = Tone("Test/Music");
};

TEST_F(AudioManagerTest, BanksFollowThePacksInOrderAndALaterPackOfATypeReplacesAnEarlierOne)
{
    AudioManager& manager = Start({{SoundType::Kick_Normal, {mKick}},
                                   {SoundType::Enemy_Die, {mDie}},
                                   {SoundType::Kick_Normal, {mKickAgain}}});
    EXPECT_EQ(AudioManager::Instance(), &manager);
    // The later pack replaces the bank and does not extend it. A merged bank would hold both clips
    // and could return either.
    EXPECT_EQ(manager.GetClip(SoundType::Kick_Normal), mKickAgain);
    EXPECT_EQ(manager.GetClip(SoundType::Enemy_Die), mDie);
    EXPECT_EQ(manager.GetClip(SoundType::Bomb_Explode), nullptr);
    EXPECT_EQ(manager.GetClip(SoundType::None), nullptr);
    // Counted after the lookups of Bomb_Explode and None, so asking for a type without a bank must
    // not add an entry.
    EXPECT_EQ(manager.mSoundDic.size(), 2u);
}

TEST_F(AudioManagerTest, TheListenerAndTwoPlayersAreAddedWhenTheSceneNamesNone)
{
    AudioManager& manager = Start({});
    ASSERT_TRUE(manager.mAudioListener);
    ASSERT_TRUE(manager.mMusicPlayer);
    ASSERT_TRUE(manager.mSoundPlayer);
    EXPECT_NE(manager.mMusicPlayer.Get(), manager.mSoundPlayer.Get());
    EXPECT_EQ(&manager.mMusicPlayer->GetGameObject(), &manager.GetGameObject());
    // Exactly two sources, one for music and one for effects. They are separate so that stopping
    // the music leaves effects alone.
    EXPECT_EQ(manager.GetGameObject().GetComponents<AudioSource>().size(), 2u);
    EXPECT_EQ(manager.GetGameObject().GetComponents<AudioListener>().size(), 1u);
}

TEST_F(AudioManagerTest, PlayersTheSceneNamesAreKept)
{
    GameObject* object = NewObject("AudioManager");
    object->SetActive(false);
    auto* music = object->AddComponent<AudioSource>();
    auto* manager = object->AddComponent<AudioManager>();
    // Named before activation, as a scene would do it. The manager then adds only the missing
    // effect player, which keeps the total at two sources.
    manager->mMusicPlayer = music;
    object->SetActive(true);
    EXPECT_EQ(manager->mMusicPlayer.Get(), music);
    EXPECT_EQ(object->GetComponents<AudioSource>().size(), 2u);
}

TEST_F(AudioManagerTest, PlaySoundPlaysTheClipOnceOnTheEffectPlayerAtTheScale)
{
    AudioManager& manager = Start({{SoundType::Kick_Normal, {mKick}}});
    manager.PlaySound(SoundType::Kick_Normal, 0.5f);
    const NullAudio::Voice& voice = OnlyVoice();
    EXPECT_EQ(voice.mClip, mKick);
    EXPECT_FALSE(voice.mLoop);
    // The scale passed to PlaySound() arrives as the voice's volume, since the effect player's own
    // volume was left alone.
    EXPECT_FLOAT_EQ(voice.mVolume, 0.5f);
    EXPECT_TRUE(manager.mSoundPlayer->IsPlaying());
    EXPECT_FALSE(manager.mMusicPlayer->IsPlaying());
    // One-shots overlap: a second kick does not cut the first.
    manager.PlaySound(SoundType::Kick_Normal, 1.0f);
    EXPECT_EQ(Audio().Voices().size(), 2u);
}

TEST_F(AudioManagerTest, BackgroundMusicLoopsOnTheMusicPlayerAtItsVolumeTimesTheScaleUntilStopped)
{
    AudioManager& manager = Start({{SoundType::Music_Background, {mMusic}}});
    manager.mMusicPlayer->SetVolume(0.8f);
    manager.PlayBGMusic(SoundType::Music_Background, 0.5f);
    const NullAudio::Voice& voice = OnlyVoice();
    EXPECT_EQ(voice.mClip, mMusic);
    EXPECT_TRUE(voice.mLoop);
    // The player's volume times the scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(voice.mVolume, 0.4f);
    EXPECT_EQ(manager.mMusicPlayer->mClip, mMusic);
    // The clip lasts one second, so a voice that did not loop would have ended well before this.
    StepSeconds(3.0);
    EXPECT_TRUE(manager.mMusicPlayer->IsPlaying());

    manager.StopBGMusic();
    EXPECT_FALSE(manager.mMusicPlayer->IsPlaying());
    // Stopping also clears the clip, so the player keeps no trace of the old music.
    EXPECT_EQ(manager.mMusicPlayer->mClip, nullptr);
    EXPECT_TRUE(Audio().Voices().empty());
}

TEST_F(AudioManagerTest, ATypeWithAnEmptyClipListPlaysNothingAndGivesNoLoop)
{
    // These types have banks with no clips, while Bomb_Explode below has no bank at all. Both
    // cases must give null, so drawing from a bank has to check for emptiness first.
    AudioManager& manager = Start({{SoundType::Kick_Normal, {}}, {SoundType::Music_Background, {}}});
    EXPECT_EQ(manager.GetClip(SoundType::Kick_Normal), nullptr);
    manager.PlaySound(SoundType::Kick_Normal, 1.0f);
    manager.PlayBGMusic(SoundType::Music_Background, 1.0f);
    manager.PlaySound3D(manager.mSoundPlayer.Get(), SoundType::Kick_Normal);
    EXPECT_EQ(manager.PlaySoundLoop(SoundType::Kick_Normal, 1.0f), nullptr);
    EXPECT_EQ(manager.PlaySoundLoop(SoundType::Bomb_Explode, 1.0f), nullptr);
    EXPECT_EQ(Audio().PlayCount(), 0u);
    // A refused loop must not leave a source behind; the object still carries just the two
    // players.
    EXPECT_EQ(manager.GetGameObject().GetComponents<AudioSource>().size(), 2u);
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndAllAudioIsPausedUntilItIsOnAgain)
{
    AudioManager& manager =
        Start({{SoundType::Kick_Normal, {mKick}}, {SoundType::Music_Background, {mMusic}}});
    // Switching off pauses the whole back-end, and each play request below is dropped before it
    // reaches it: PlayCount() stays at zero, so nothing is queued behind the pause.
    manager.SetSoundOn(false);
    EXPECT_FALSE(manager.mIsSoundOn);
    EXPECT_TRUE(Audio().IsPaused());
    manager.PlaySound(SoundType::Kick_Normal, 1.0f);
    manager.PlayBGMusic(SoundType::Music_Background, 1.0f);
    manager.PlaySound3D(manager.mSoundPlayer.Get(), SoundType::Kick_Normal);
    EXPECT_EQ(manager.PlaySoundLoop(SoundType::Kick_Normal, 1.0f), nullptr);
    EXPECT_EQ(Audio().PlayCount(), 0u);

    manager.SetSoundOn(true);
    EXPECT_FALSE(Audio().IsPaused());
    // Only the music is remembered: it starts now; the one-shots asked for while off are gone.
    EXPECT_EQ(Audio().PlayCount(), 1u);
    EXPECT_TRUE(manager.mMusicPlayer->IsPlaying());
    // Effects work again once the switch is on, bringing the count from one, the music, to two.
    manager.PlaySound(SoundType::Kick_Normal, 1.0f);
    EXPECT_EQ(Audio().PlayCount(), 2u);
}

TEST_F(AudioManagerTest, MusicStoppedWhileSoundIsOffDoesNotStartWhenSoundComesOn)
{
    AudioManager& manager = Start({{SoundType::Music_Background, {mMusic}}});
    manager.SetSoundOn(false);
    manager.PlayBGMusic(SoundType::Music_Background, 1.0f);
    // Stopping must also forget the music asked for while sound was off; otherwise switching on
    // would start it.
    manager.StopBGMusic();
    manager.SetSoundOn(true);
    EXPECT_EQ(Audio().PlayCount(), 0u);
    EXPECT_FALSE(manager.mMusicPlayer->IsPlaying());
}

TEST_F(AudioManagerTest, ASoundLoopIsANewSourceThatLoopsUntilStoppedAndRemoved)
{
    AudioManager& manager = Start({{SoundType::Crumble_Wall, {mKick}}});
    // Each loop gets a source of its own on the manager's object, so it can be stopped without
    // cutting the music or other effects. The caller keeps the pointer to pass to StopSoundLoop().
    AudioSource* loop = manager.PlaySoundLoop(SoundType::Crumble_Wall, 0.3f);
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(loop, manager.mSoundPlayer.Get());
    EXPECT_NE(loop, manager.mMusicPlayer.Get());
    EXPECT_EQ(&loop->GetGameObject(), &manager.GetGameObject());
    const NullAudio::Voice& voice = OnlyVoice();
    EXPECT_EQ(voice.mClip, mKick);
    EXPECT_TRUE(voice.mLoop);
    EXPECT_FLOAT_EQ(voice.mVolume, 0.3f);
    // Watches the source's life: the raw pointer must not be used once the source has been
    // removed.
    const Handle<AudioSource> held(loop);

    // The voice ends at once, while the component is checked only after a frame has passed.
    // Callers should treat the pointer as gone from here on.
    manager.StopSoundLoop(loop);
    EXPECT_TRUE(Audio().Voices().empty());
    StepFrames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(manager.GetGameObject().GetComponents<AudioSource>().size(), 2u);
    // Null is accepted, which matters because PlaySoundLoop() returns null when it has nothing to
    // play.
    manager.StopSoundLoop(nullptr);
}

TEST_F(AudioManagerTest, PlaySound3DPlaysOnceOnTheGivenSource)
{
    AudioManager& manager = Start({{SoundType::Enemy_Die, {mDie}}});
    AudioSource* source = NewObject("Soldier")->AddComponent<AudioSource>();
    // PlaySound3D() takes no scale, so the voice must use the volume of the given source, here
    // 0.7.
    source->SetVolume(0.7f);
    manager.PlaySound3D(source, SoundType::Enemy_Die);
    const NullAudio::Voice& voice = OnlyVoice();
    EXPECT_EQ(voice.mClip, mDie);
    EXPECT_FALSE(voice.mLoop);
    EXPECT_FLOAT_EQ(voice.mVolume, 0.7f);
    EXPECT_TRUE(source->IsPlaying());
    // A null source plays nothing, so the count stays at one.
    manager.PlaySound3D(nullptr, SoundType::Enemy_Die);
    EXPECT_EQ(Audio().PlayCount(), 1u);
}

TEST_F(AudioManagerTest, AClipIsDrawnFromItsBankOnTheServicesStreamOnly)
{
    AudioManager& manager =
        Start({{SoundType::Crumble_Wood, {mKick, mKickAgain, mDie}}, {SoundType::Kick_Normal, {mKick}}});
    // Copies of both random streams, taken before any clip is drawn, show later whether a stream
    // has moved.
    RandomSource match = GetEngine().GetRandom();
    RandomSource services = GetEngine().GetServiceRandom();
    // A bank of one draws nothing.
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(manager.GetClip(SoundType::Kick_Normal), mKick);
    }
    // NextU64() advances the stream it is called on. The right side uses a temporary copy so that
    // the saved state stays intact, and the engine's stream is put back on the next line.
    EXPECT_EQ(GetEngine().GetServiceRandom().NextU64(), RandomSource(services).NextU64());
    GetEngine().GetServiceRandom() = services;

    std::set<const AudioClip*> heard;
    // With three clips, the chance that 200 draws miss a given one is (2/3)^200, so a clip absent
    // from the set points to a faulty draw and not to bad luck.
    for (int i = 0; i < 200; ++i)
    {
        heard.insert(manager.GetClip(SoundType::Crumble_Wood).get());
    }
    EXPECT_EQ(heard, (std::set<const AudioClip*>{mKick.get(), mKickAgain.get(), mDie.get()}));
    // The stream was reset to the saved state before the 200 draws, so a different next number
    // shows that they came from it.
    EXPECT_NE(GetEngine().GetServiceRandom().NextU64(), RandomSource(services).NextU64());
    // The match's stream must stay untouched, or playing a sound would change the random numbers
    // that the match gets.
    EXPECT_EQ(GetEngine().GetRandom().NextU64(), match.NextU64()) << "sound drew from the match's stream";
}

TEST_F(AudioManagerTest, TheStoredSoundSwitchAppliesWhenTheManagerStarts)
{
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    // The switch is stored before the engine is rebuilt, so the new manager can learn of it only
    // from the stores when it starts.
    Rebuild();
    AudioManager& manager = Start({{SoundType::Kick_Normal, {mKick}}});
    EXPECT_FALSE(manager.mIsSoundOn);
    EXPECT_TRUE(Audio().IsPaused());
    manager.PlaySound(SoundType::Kick_Normal, 1.0f);
    EXPECT_EQ(Audio().PlayCount(), 0u);
}

TEST_F(AudioManagerTest, StartingWithSoundOnLeavesAnAdsPauseInPlace)
{
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    // Audio is paused by something other than the manager. Starting with sound on must not resume
    // it, so start-up may pause but must leave an existing pause alone.
    GetEngine().GetAudio().PauseAll();
    AudioManager& manager = Start({});
    EXPECT_TRUE(manager.mIsSoundOn);
    EXPECT_TRUE(Audio().IsPaused());
}

TEST_F(AudioManagerTest, StoringTheSoundSwitchSwitchesTheRunningManager)
{
    AudioManager& manager = Start({{SoundType::Kick_Normal, {mKick}}});
    // SetSoundOn() is not called here: the running manager has to follow the stored setting in
    // both directions.
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    EXPECT_FALSE(manager.mIsSoundOn);
    EXPECT_TRUE(Audio().IsPaused());
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, true);
    EXPECT_TRUE(manager.mIsSoundOn);
    EXPECT_FALSE(Audio().IsPaused());
    manager.PlaySound(SoundType::Kick_Normal, 1.0f);
    EXPECT_EQ(Audio().PlayCount(), 1u);

    // A manager that is gone hears nothing, and the next one takes over.
    Object::Destroy(&manager.GetGameObject());
    // The destruction must be complete before the setting changes, so that the change happens with
    // no manager alive.
    StepFrames(1);
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    // Its first state comes from the stored value, false, and the change to true below shows that
    // it now follows the settings as well.
    AudioManager& next = Start({});
    EXPECT_FALSE(next.mIsSoundOn);
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, true);
    EXPECT_TRUE(next.mIsSoundOn);
}

TEST_F(AudioManagerTest, ASceneNamesItsPacksAndClipsByName)
{
    // The component types must be registered before the scene loads, because the scene names them
    // as text, here "AudioManager".
    RegisterUiComponents();
    // Registered before loading as well, so that the clip name in the scene can be resolved.
    // "Test/NoSuchClip" is left out on purpose.
    AudioClipLibrary::Register("Test/LibraryTone", &LibraryTone);
    Files().Add("Scenes/Sound.json", R"({"name": "Sound", "objects": [{"name": "AudioManager",
        "components": [{"type": "AudioManager", "soundPacks": [
            {"myType": "Bomb_Explode", "myClips": ["Test/LibraryTone", "Test/NoSuchClip"]},
            {"myType": "Fort_Capture", "myClips": []}]}]}]})");
    // The scene is registered without the ".json" ending that its file has, and is then loaded by
    // number.
    GetEngine().RegisterScene(5, "Scenes/Sound");
    ASSERT_TRUE(GetEngine().LoadScene(5));
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->soundPacks.size(), 2u);
    EXPECT_EQ(manager->soundPacks[0].myType, SoundType::Bomb_Explode);
    // Equal shared pointers mean that the manager holds the library's own clip object and not a
    // second copy.
    EXPECT_EQ(manager->GetClip(SoundType::Bomb_Explode), AudioClipLibrary::Find("Test/LibraryTone"));
    // The pack lists two clip names, but the unknown one is dropped and not kept as null, so a
    // draw from this bank cannot return an empty clip.
    EXPECT_EQ(manager->mSoundDic.at(SoundType::Bomb_Explode).size(), 1u);
    EXPECT_EQ(manager->GetClip(SoundType::Fort_Capture), nullptr);
    // The unknown name is reported once, and the scene still loads with its other clip.
    EXPECT_EQ(Logs().Count("no audio clip is named \"Test/NoSuchClip\""), 1);
}

} // namespace
