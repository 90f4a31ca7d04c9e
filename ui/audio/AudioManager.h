#pragma once
/// AudioManager: the scene's sound service. Banks of clips by sound type (from the scene's sound packs),
/// one music player for the background loop, one effect player for one-shots, and looping effects on
/// sources of their own. Nothing plays while sound is switched off; the stored sound switch applies when the
/// manager starts and whenever it is stored anew. The scene's music is remembered while sound is off, so
/// switching sound on starts it.

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoSingleton.h"
#include "ui/audio/SoundPack.h"
#include "ui/audio/SoundType.h"

#include <map>
#include <memory>
#include <vector>

namespace game
{

class AudioManager : public engine::S_MonoSingleton<AudioManager>
{
    ENGINE_COMPONENT(AudioManager)
public:
    /// The scene's ears; added to this object at initialisation when the scene names none.
    engine::Handle<engine::AudioListener> mAudioListener;
    /// Plays the background loop; added to this object at initialisation when the scene names none.
    engine::Handle<engine::AudioSource> mMusicPlayer;
    /// Plays the one-shot effects; added to this object at initialisation when the scene names none.
    engine::Handle<engine::AudioSource> mSoundPlayer;
    /// The banks, in order; set in the scene.
    std::vector<SoundPack> soundPacks; // NOLINT(readability-identifier-naming): the scene's field name.
    /// Clips by type, from soundPacks at initialisation.
    std::map<SoundType, std::vector<std::shared_ptr<const engine::AudioClip>>> mSoundDic;
    /// Whether sounds play.
    bool mIsSoundOn = true;
    /// The background music asked for by PlayBGMusic and not stopped since; None when there is none.
    SoundType mMusicType = SoundType::None;
    /// The volume scale it was asked for with.
    float mMusicScale = 1.0f;

    /// Called by scene loading and cloning: mAudioListener, mMusicPlayer, mSoundPlayer, soundPacks.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When the manager registers: fills mSoundDic from soundPacks in order (a later pack of a type
    /// replaces an earlier one), adds the listener and the players that are missing, takes the stored
    /// sound switch (off pauses all audio; on leaves the audio as it is, so an ad's pause stays) and
    /// follows the switch from then on.
    void Initialize() override;

    /// Switches sound on or off: off pauses all audio, on resumes it and starts the asked-for background
    /// music if it is not playing yet (it was asked for while sound was off).
    void SetSoundOn(bool pIsOn);
    /// Remembers pType as the background music; with sound on and a clip of pType the music player loops
    /// it at its current volume x pVolumeScale, else it starts when sound is switched on.
    void PlayBGMusic(SoundType pType, float pVolumeScale);
    /// Stops the music player, clears its clip and forgets the asked-for music.
    void StopBGMusic();
    /// With sound on and a clip of pType: the effect player plays it once at pVolumeScale.
    void PlaySound(SoundType pType, float pVolumeScale);
    /// With sound on and a clip of pType: a new source on this object loops it at pVolumeScale, and is
    /// returned (keep a handle to it); otherwise null.
    engine::AudioSource* PlaySoundLoop(SoundType pType, float pVolumeScale);
    /// Stops pSource and removes it (at the end of the frame); null is ignored.
    void StopSoundLoop(engine::AudioSource* pSource);
    /// With sound on and a clip of pType: pSource plays it once; a null source plays nothing.
    void PlaySound3D(engine::AudioSource* pSource, SoundType pType);
    /// A clip of pType drawn uniformly from its bank (from the services stream, never the match's, and only
    /// when there is a choice); null when the type has no clip.
    std::shared_ptr<const engine::AudioClip> GetClip(SoundType pType) const;

private:
    /// With a clip of mMusicType: the music player loops it at its current volume x mMusicScale.
    void StartMusic();
};

} // namespace game
