/*
 * Plays music and effects by SoundType, with every request passing through the sound switch and
 * then GetClip, which picks a clip from the type's bank. Initialize has to run first: it fills
 * those banks from the visited sound packs, completes the players and connects the stored switch
 * to SetSoundOn. Music differs from effects in that its type and scale are kept while sound is
 * off, so SetSoundOn can start it later, whereas an effect asked for in silence is simply dropped.
 */
#include "ui/audio/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "storage/Settings.h"
#include "storage/SettingsEvents.h"

namespace game
{

void AudioManager::Visit(engine::FieldVisitor& pVisitor)
{
    engine::Component::Visit(pVisitor);
    pVisitor.Field("mAudioListener", mAudioListener);
    pVisitor.Field("mMusicPlayer", mMusicPlayer);
    pVisitor.Field("mSoundPlayer", mSoundPlayer);
    pVisitor.Field("soundPacks", soundPacks);
}

void AudioManager::Initialize()
{
    for (const SoundPack& pack : soundPacks)
    {
        // A pack without clips still makes an entry here, which is why GetClip tests for an empty
        // bank as well as for a missing type.
        mSoundDic[pack.myType] = pack.myClips;
    }
    engine::GameObject& object = GetGameObject();
    if (!mAudioListener)
    {
        mAudioListener = object.AddComponent<engine::AudioListener>();
    }
    if (!mMusicPlayer)
    {
        mMusicPlayer = object.AddComponent<engine::AudioSource>();
    }
    if (!mSoundPlayer)
    {
        mSoundPlayer = object.AddComponent<engine::AudioSource>();
    }
    if (!Settings::Instance().GetBool(SettingKey::Toggle_Sound))
    {
        SetSoundOn(false);
    }
    // The callback stays in SettingsEvents and may outlive this manager, so it holds a handle and
    // tests it on each switch instead of capturing a bare this.
    const engine::Handle<AudioManager> self(this);
    SettingsEvents::Current().DelSoundSwitched = [self](bool pOn)
    {
        if (self)
        {
            self->SetSoundOn(pOn);
        }
    };
}

void AudioManager::SetSoundOn(bool pIsOn)
{
    mIsSoundOn = pIsOn;
    engine::IAudio& audio = engine::Engine::Get().GetAudio();
    pIsOn ? audio.ResumeAll() : audio.PauseAll();
    // Music that played when sound went off is only paused and resumes as it was; music asked for while
    // sound was off never started.
    const engine::AudioSource* player = mMusicPlayer.Get();
    // Tested after ResumeAll, so a merely paused player has been resumed by now and does not get
    // its clip restarted from the beginning.
    if (pIsOn && mMusicType != SoundType::None && player != nullptr && !player->IsPlaying())
    {
        StartMusic();
    }
}

void AudioManager::PlayBGMusic(SoundType pType, float pVolumeScale)
{
    mMusicType = pType;
    mMusicScale = pVolumeScale;
    if (mIsSoundOn)
    {
        StartMusic();
    }
}

// Does not look at the sound switch itself; both callers, SetSoundOn and PlayBGMusic, come here
// only with sound on. Each start asks GetClip again, so a bank of several clips may give a
// different one.
void AudioManager::StartMusic()
{
    engine::AudioSource* player = mMusicPlayer.Get();
    if (player == nullptr)
    {
        return;
    }
    std::shared_ptr<const engine::AudioClip> clip = GetClip(mMusicType);
    if (!clip)
    {
        // The player keeps its present clip and state when the type has none.
        return;
    }
    player->mClip = std::move(clip);
    player->mLoop = true;
    player->SetVolume(player->mVolume * mMusicScale);
    player->Play();
}

void AudioManager::StopBGMusic()
{
    // Forgotten first, and even without a player, so that switching sound on later cannot bring
    // the music back.
    mMusicType = SoundType::None;
    if (engine::AudioSource* player = mMusicPlayer.Get())
    {
        player->Stop();
        player->mClip.reset();
    }
}

void AudioManager::PlaySound(SoundType pType, float pVolumeScale)
{
    engine::AudioSource* player = mSoundPlayer.Get();
    // Tested before GetClip, so a muted effect uses up no random draw.
    if (!mIsSoundOn || player == nullptr)
    {
        return;
    }
    if (std::shared_ptr<const engine::AudioClip> clip = GetClip(pType))
    {
        player->PlayOneShot(clip, pVolumeScale);
    }
}

engine::AudioSource* AudioManager::PlaySoundLoop(SoundType pType, float pVolumeScale)
{
    if (!mIsSoundOn)
    {
        return nullptr;
    }
    std::shared_ptr<const engine::AudioClip> clip = GetClip(pType);
    if (!clip)
    {
        return nullptr;
    }
    // A source per loop lets several loops run together and be stopped singly. The caller ends it
    // through StopSoundLoop, as the manager keeps no list of them.
    engine::AudioSource* source = GetGameObject().AddComponent<engine::AudioSource>();
    source->mClip = std::move(clip);
    source->mLoop = true;
    source->SetVolume(source->mVolume * pVolumeScale);
    source->Play();
    return source;
}

void AudioManager::StopSoundLoop(engine::AudioSource* pSource)
{
    // Accepts the null that PlaySoundLoop returns when it started nothing. The sound switch is not
    // consulted, so a loop can also be removed while sound is off.
    if (pSource == nullptr)
    {
        return;
    }
    pSource->Stop();
    engine::Object::Destroy(pSource);
}

void AudioManager::PlaySound3D(engine::AudioSource* pSource, SoundType pType)
{
    if (!mIsSoundOn || pSource == nullptr)
    {
        return;
    }
    if (std::shared_ptr<const engine::AudioClip> clip = GetClip(pType))
    {
        pSource->PlayOneShot(clip);
    }
}

std::shared_ptr<const engine::AudioClip> AudioManager::GetClip(SoundType pType) const
{
    const auto it = mSoundDic.find(pType);
    if (it == mSoundDic.end() || it->second.empty())
    {
        return nullptr;
    }
    const std::vector<std::shared_ptr<const engine::AudioClip>>& clips = it->second;
    if (clips.size() == 1)
    {
        // No draw without a choice: a bank of one leaves the services stream (ads, cosmetics) untouched.
        return clips.front();
    }
    const int count = static_cast<int>(clips.size());
    // The upper bound has to be exclusive: a bank of three calls Range(0, 3) and may index 0, 1 or
    // 2.
    return clips[static_cast<std::size_t>(engine::ServiceRandom::Range(0, count))];
}

} // namespace game
