#pragma once
/// The renderer service: draws a frame of the engine's live scenes.

namespace engine
{

class Engine;

class IRenderer
{
public:
    virtual ~IRenderer() = default;
    /// Called once per frame at the render stage.
    virtual void Render(Engine& pEngine) = 0;
    /// Whether this renderer has no window.
    virtual bool IsHeadless() const = 0;
};

/// Draws nothing; counts frames so tests can see the stage ran.
class NullRenderer final : public IRenderer
{
public:
    void Render(Engine& pEngine) override
    {
        (void)pEngine;
        ++mFrames;
    }
    bool IsHeadless() const override { return true; }
    long Frames() const { return mFrames; }

private:
    long mFrames = 0;
};

} // namespace engine
