#pragma once
/// The global audio switches used around full-screen ads.

namespace game
{

class AudioAdaper
{
public:
    /// Called when an ad starts; pauses all audio of the current engine.
    static void Pause();
    /// Called when an ad ends; resumes all audio, unless the player has sound switched off (then it stays
    /// paused, as the switch left it).
    static void Reset();
    /// Called when an ad ends; the same as Reset.
    static void SetGameSound();
};

} // namespace game
