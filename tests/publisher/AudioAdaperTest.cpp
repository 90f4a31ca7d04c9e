// AudioAdaper: ads pause all audio, and their end resumes it, but never against the player's sound switch.

#include "publisher/AudioAdaper.h"
#include "engine/core/Engine.h"
#include "storage/Settings.h"
#include "tests/publisher/FacadeTestEngine.h"

using namespace game;

namespace
{

class AudioAdaperTest : public facade_testing::FacadeTestEngine
{
protected:
    bool Paused() { return engine::Engine::Get().GetAudio().IsPaused(); }
};

TEST_F(AudioAdaperTest, AnAdPausesAllAudioAndItsEndResumesIt)
{
    AudioAdaper::Pause();
    EXPECT_TRUE(Paused());
    AudioAdaper::Reset();
    EXPECT_FALSE(Paused());
    // The second round ends the pause through SetGameSound(), because either call has to be able
    // to resume audio.
    AudioAdaper::Pause();
    AudioAdaper::SetGameSound();
    EXPECT_FALSE(Paused());
}

TEST_F(AudioAdaperTest, WithSoundSwitchedOffTheEndOfAnAdLeavesAudioPaused)
{
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    // Audio is paused directly first, so the state the ad finds is already paused and both ending
    // calls must leave it so.
    engine::Engine::Get().GetAudio().PauseAll();
    AudioAdaper::Pause();
    AudioAdaper::Reset();
    EXPECT_TRUE(Paused());
    AudioAdaper::SetGameSound();
    EXPECT_TRUE(Paused());
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, true);
    // With the switch back on, a full pause and reset lifts the pause left over from before.
    AudioAdaper::Pause();
    AudioAdaper::Reset();
    EXPECT_FALSE(Paused());
}

} // namespace
