#pragma once
/// The global audio switches used around full-screen ads.

namespace game
{

class AudioAdaper
{
public:
    /// Called when an ad starts; pauses all audio of the current engine.
    static void Pause();
    /// Called when an ad ends; resumes all audio.
    static void Reset();
    /// Called when an ad ends; resumes all audio (the same as Reset).
    static void SetGameSound();
};

} // namespace game
