#pragma once
/// InputTap: an input source that passes on another's frames and tells, for each frame, the input script
/// events that bring the pointer and keys from the last frame's state to this one's. Played back through
/// ScriptedInput, those events give every frame the same pointer flags, position and keys, however the
/// device delivered them.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{

class InputTap final : public IInputSource
{
public:
    using EventsDel = std::function<void(const std::vector<ScriptedInput::Event>&)>;

    InputTap(std::unique_ptr<IInputSource> pInner, EventsDel pDelEvents)
        : mInner(std::move(pInner)), mDelEvents(std::move(pDelEvents))
    {
    }

    void Poll(long pFrame, InputFrame& pState) override;
    bool QuitRequested() const override { return mInner && mInner->QuitRequested(); }

    /// The events of frame pFrame that turn pBefore (the last frame's state) into pAfter when played by
    /// ScriptedInput; empty when nothing changed.
    static std::vector<ScriptedInput::Event> Difference(long pFrame, const InputFrame& pBefore,
                                                        const InputFrame& pAfter);

private:
    std::unique_ptr<IInputSource> mInner;
    EventsDel mDelEvents;
    InputFrame mLast;
};

} // namespace engine
