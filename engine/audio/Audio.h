#pragma once
/// The audio service as far as the game needs it today: pausing and resuming all sound at once
/// (around full-screen ads). Sources and clips come with the sound back-end.

namespace engine
{

class IAudio
{
public:
    virtual ~IAudio() = default;
    /// Pauses every sound; pausing twice is the same as once.
    virtual void PauseAll() = 0;
    /// Resumes every sound paused by PauseAll.
    virtual void ResumeAll() = 0;
    /// Whether sound is paused now.
    virtual bool IsPaused() const = 0;
};

/// No sound; remembers whether it was paused (headless runs and tests).
class NullAudio final : public IAudio
{
public:
    void PauseAll() override { mPaused = true; }
    void ResumeAll() override { mPaused = false; }
    bool IsPaused() const override { return mPaused; }

private:
    bool mPaused = false;
};

} // namespace engine
