// The input tap: the events it tells for each frame, played back by an input script, give every frame the
// same pointer and keys as the device did, whatever state the device left.

#include "engine/input/InputTap.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace
{

/// A device that leaves exactly the given state at each frame (frame 1 first); held state stays after.
class StateDevice final : public IInputSource
{
public:
    explicit StateDevice(std::vector<InputFrame> pFrames) : mFrames(std::move(pFrames)) {}
    void Poll(long pFrame, InputFrame& pState) override
    {
        if (pFrame >= 1 && static_cast<std::size_t>(pFrame) <= mFrames.size())
        {
            pState = mFrames[static_cast<std::size_t>(pFrame - 1)];
        }
    }

private:
    std::vector<InputFrame> mFrames;
};

InputFrame Pointer(bool pPressed, bool pHeld, bool pReleased, Vector2 pAt)
{
    InputFrame state;
    state.mPointerPressed = pPressed;
    state.mPointerHeld = pHeld;
    state.mPointerReleased = pReleased;
    state.mPointerPosition = pAt;
    return state;
}

InputFrame WithKey(InputFrame pState, KeyCode pKey, bool pPressed, bool pHeld, bool pReleased)
{
    const auto k = static_cast<std::size_t>(pKey);
    pState.mKeysPressed.set(k, pPressed);
    pState.mKeysHeld.set(k, pHeld);
    pState.mKeysReleased.set(k, pReleased);
    return pState;
}

TEST(InputTapTest, AScriptOfTheTappedEventsGivesEveryFrameTheSameInput)
{
    const std::vector<InputFrame> frames{
        Pointer(false, false, false, {0.0f, 0.0f}),
        Pointer(false, false, false, {5.0f, 6.0f}), // the mouse moves up
        Pointer(true, true, false, {5.0f, 6.0f}),   // goes down
        Pointer(false, true, false, {7.25f, 8.5f}), // drags
        Pointer(false, true, false, {7.25f, 8.5f}), // stays
        Pointer(false, false, true, {9.0f, 8.5f}),  // goes up
        Pointer(true, false, true, {1.0f, 2.0f}),   // a tap within one frame
        Pointer(true, true, true, {3.0f, 3.0f}),    // down, up and down again
        Pointer(true, true, true, {4.0f, 3.0f}),    // up, then down again
        Pointer(true, false, true, {4.0f, 3.0f}),   // up, down and up again
        WithKey(Pointer(false, false, false, {4.0f, 3.0f}), KeyCode::Space, true, true, false),
        WithKey(Pointer(false, false, false, {4.0f, 3.0f}), KeyCode::Space, false, true, false),
        WithKey(WithKey(Pointer(false, false, false, {4.0f, 3.0f}), KeyCode::Space, false, false, true),
                KeyCode::Escape, true, false, true),
    };
    std::vector<ScriptedInput::Event> told;
    InputTap tap(std::make_unique<StateDevice>(frames),
                 [&told](const std::vector<ScriptedInput::Event>& pEvents)
                 { told.insert(told.end(), pEvents.begin(), pEvents.end()); });
    ScriptedInput script;
    InputFrame live;
    std::vector<InputFrame> seen;
    for (long frame = 1; frame <= static_cast<long>(frames.size()); ++frame)
    {
        live.BeginFrame();
        tap.Poll(frame, live);
        seen.push_back(live);
    }
    // Through the text of a script, as a replay file keeps it.
    std::string text;
    for (const ScriptedInput::Event& e : told)
    {
        text += std::to_string(e.mFrame) + " " + ScriptedInput::Describe(e) + "\n";
    }
    std::string error;
    std::optional<ScriptedInput> played = ScriptedInput::Parse(text, error);
    ASSERT_TRUE(played) << error;
    InputFrame again;
    for (long frame = 1; frame <= static_cast<long>(frames.size()); ++frame)
    {
        again.BeginFrame();
        played->Poll(frame, again);
        const InputFrame& want = seen[static_cast<std::size_t>(frame - 1)];
        EXPECT_EQ(again.mPointerPressed, want.mPointerPressed) << "frame " << frame;
        EXPECT_EQ(again.mPointerHeld, want.mPointerHeld) << "frame " << frame;
        EXPECT_EQ(again.mPointerReleased, want.mPointerReleased) << "frame " << frame;
        EXPECT_EQ(again.mPointerPosition, want.mPointerPosition) << "frame " << frame;
        EXPECT_EQ(again.mKeysHeld, want.mKeysHeld) << "frame " << frame;
        EXPECT_EQ(again.mKeysPressed, want.mKeysPressed) << "frame " << frame;
        EXPECT_EQ(again.mKeysReleased, want.mKeysReleased) << "frame " << frame;
    }
}

TEST(InputTapTest, AFrameWithoutChangeTellsNothing)
{
    const InputFrame held = Pointer(false, true, false, {3.0f, 4.0f});
    EXPECT_TRUE(InputTap::Difference(5, held, held).empty());
    const auto moved = InputTap::Difference(6, held, Pointer(false, true, false, {3.5f, 4.0f}));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].mType, ScriptedInput::EventType::Move);
    EXPECT_EQ(ScriptedInput::Describe(moved[0]), "move 3.5 4");
}

} // namespace
