// AudioSource on the engine's silent back-end: what it starts, with which volume and loop, and when it
// falls silent. The engine plays the voices on its frame clock.

#include "tests/testing/HeadlessFixture.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace
{

/// Half a second of a quiet tone at 1000 frames a second.
std::shared_ptr<const AudioClip> HalfSecond()
{
    // 500 frames at 1000 a second last 0.5 seconds. Each call makes a new clip, so two equal
    // pointers in a test mean one shared clip, not merely equal contents.
    return std::make_shared<const AudioClip>("Test/HalfSecond", 1000, 1, std::vector<float>(500, 0.1f));
}

class AudioSourceTest : public testing_support::HeadlessFixture
{
protected:
    // The cast is to a reference, so it throws if the engine runs on another back-end, and a test
    // cannot go on with the wrong type.
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(GetEngine().GetAudio()); }

    AudioSource& NewSource()
    {
        AudioSource* source = NewObject("Speaker")->AddComponent<AudioSource>();
        source->mClip = HalfSecond();
        return *source;
    }
};

TEST_F(AudioSourceTest, PlayStartsItsClipWithItsVolumeAndLoopInPlaceOfTheLastOne)
{
    AudioSource& source = NewSource();
    source.mLoop = true;
    source.SetVolume(0.4f);
    source.Play();
    // The id is kept before the second Play, which gives the source another main voice.
    const VoiceId first = source.MainVoice();
    ASSERT_NE(Audio().Find(first), nullptr);
    EXPECT_EQ(Audio().Find(first)->mClip, source.mClip);
    EXPECT_TRUE(Audio().Find(first)->mLoop);
    EXPECT_FLOAT_EQ(Audio().Find(first)->mVolume, 0.4f);
    EXPECT_TRUE(source.IsPlaying());

    source.Play();
    // The first voice loops and would not end by itself, so its absence shows that the second Play
    // stopped it.
    EXPECT_FALSE(Audio().IsPlaying(first));
    EXPECT_EQ(Audio().Voices().size(), 1u);
}

TEST_F(AudioSourceTest, WithoutAClipPlayOnlyStops)
{
    AudioSource& source = NewSource();
    // This first play gives the one without a clip something to stop; otherwise an empty voice
    // list would prove nothing.
    source.Play();
    source.mClip.reset();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Audio().Voices().empty());
}

TEST_F(AudioSourceTest, OneShotsPlayOverEachOtherAtTheSourceVolumeTimesTheirScale)
{
    AudioSource& source = NewSource();
    source.SetVolume(0.5f);
    source.PlayOneShot(HalfSecond(), 0.5f);
    source.PlayOneShot(HalfSecond(), 1.0f);
    // A null clip starts no voice, so two voices are expected after three calls.
    source.PlayOneShot(nullptr, 1.0f);
    ASSERT_EQ(Audio().Voices().size(), 2u);
    // Voices are ordered by id, so the first entry is the first one-shot: 0.5 * 0.5 = 0.25. The
    // last entry is the second: 0.5 * 1.0 = 0.5.
    EXPECT_FLOAT_EQ(Audio().Voices().begin()->second.mVolume, 0.25f);
    EXPECT_FLOAT_EQ(Audio().Voices().rbegin()->second.mVolume, 0.5f);
    EXPECT_FALSE(Audio().Voices().begin()->second.mLoop);
    EXPECT_TRUE(source.IsPlaying());

    // A new volume reaches what plays now, each one-shot keeping its own scale.
    source.SetVolume(1.0f);
    // The scale still applies to the new volume: 1.0 * 0.5 = 0.5 for the first shot and 1.0 * 1.0
    // = 1.0 for the second.
    EXPECT_FLOAT_EQ(Audio().Voices().begin()->second.mVolume, 0.5f);
    EXPECT_FLOAT_EQ(Audio().Voices().rbegin()->second.mVolume, 1.0f);
    // Stop reaches the one-shots too, though no main voice was ever started here.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Audio().Voices().empty());
}

TEST_F(AudioSourceTest, AOneShotEndsWithItsClipAsTheFramesGoBy)
{
    AudioSource& source = NewSource();
    source.PlayOneShot(source.mClip);
    // The clip lasts 0.5 seconds: it still sounds after 0.4 and is over after 0.6.
    StepSeconds(0.4);
    EXPECT_TRUE(source.IsPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilItsSourceIsDisabledOrDestroyed)
{
    AudioSource& looping = NewSource();
    looping.mLoop = true;
    looping.Play();
    // Two seconds are four passes through the clip, so only looping can keep the voice alive.
    StepSeconds(2.0);
    EXPECT_TRUE(looping.IsPlaying());
    looping.SetEnabled(false);
    EXPECT_FALSE(looping.IsPlaying());

    AudioSource& other = NewSource();
    other.mLoop = true;
    other.Play();
    // The source now has a looping main voice and a one-shot, and destroying its object must end
    // both. The list is read after one more frame.
    other.PlayOneShot(other.mClip);
    Object::Destroy(&other.GetGameObject());
    StepFrames(1);
    EXPECT_TRUE(Audio().Voices().empty());
}

TEST_F(AudioSourceTest, FilesNameTheClipAndCopiesShareIt)
{
    // The name is registered before the prefab is loaded, because loading looks the clip up by it.
    AudioClipLibrary::Register("Test/HalfSecond", &HalfSecond);
    RegisterEngineComponents();
    Files().Add("Resources/Prefabs/Speaker.json", R"({"components": [
        {"type": "AudioSource", "mClip": "Test/HalfSecond", "mLoop": true, "mVolume": 0.3},
        {"type": "AudioListener"}]})");
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Speaker");
    ASSERT_TRUE(prefab);
    ASSERT_NE(prefab->GetComponent<AudioListener>(), nullptr);
    const AudioSource* source = prefab->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->mClip);
    // HalfSecond makes a new clip on each call, so equal pointers mean that the library hands out
    // the one it already made.
    EXPECT_EQ(source->mClip, AudioClipLibrary::Find("Test/HalfSecond"));
    EXPECT_TRUE(source->mLoop);
    EXPECT_FLOAT_EQ(source->mVolume, 0.3f);

    GameObject* copy = Instantiate(*prefab);
    EXPECT_EQ(copy->GetComponent<AudioSource>()->mClip, source->mClip);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(AudioSourceTest, AnUnknownClipNameGetsOneErrorAndNoClip)
{
    RegisterEngineComponents();
    Files().Add("Resources/Prefabs/Mute.json",
                R"({"components": [{"type": "AudioSource", "mClip": "Test/Gone"}]})");
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Mute");
    ASSERT_TRUE(prefab);
    EXPECT_FALSE(prefab->GetComponent<AudioSource>()->mClip);
    // An unknown name does not fail the file: the prefab loads, its source has no clip, and the
    // log tells of it exactly once.
    EXPECT_EQ(Logs().Count("no audio clip is named \"Test/Gone\""), 1);
}

} // namespace
