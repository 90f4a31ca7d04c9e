#pragma once
/// StackedInput: two input sources read one after the other each frame, the upper last, so its events win
/// within a frame (a script played over a window's device input). Quit comes from either.

#include "engine/input/Input.h"

#include <memory>
#include <utility>

namespace engine
{

class StackedInput final : public IInputSource
{
public:
    StackedInput(std::unique_ptr<IInputSource> pLower, std::unique_ptr<IInputSource> pUpper)
        : mLower(std::move(pLower)), mUpper(std::move(pUpper))
    {
    }

    void Poll(long pFrame, InputFrame& pState) override
    {
        if (mLower)
        {
            mLower->Poll(pFrame, pState);
        }
        if (mUpper)
        {
            mUpper->Poll(pFrame, pState);
        }
    }
    bool QuitRequested() const override
    {
        return (mLower && mLower->QuitRequested()) || (mUpper && mUpper->QuitRequested());
    }

private:
    std::unique_ptr<IInputSource> mLower;
    std::unique_ptr<IInputSource> mUpper;
};

} // namespace engine
