// The window's pointer events, handed to frames one edge at a time, and mapped to screen pixels.

#include "engine/input/PointerQueue.h"
#include "engine/backends/SdlFrameClock.h"
#include "engine/input/PointerMapping.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Takes the state by value, so the caller's earlier frame stays intact for comparison. Pass the
// previous result back in to carry held and position over; {} starts with no history.
InputFrame NextFrame(PointerQueue& pQueue, InputFrame pState)
{
    pState.BeginFrame();
    pQueue.Apply(pState);
    return pState;
}

TEST(PointerQueueTest, ATapBetweenTwoFramesIsHeldForOneFrame)
{
    PointerQueue queue;
    queue.Add(PointerQueue::Kind::Press, {10.0f, 20.0f});
    queue.Add(PointerQueue::Kind::Release, {12.0f, 21.0f});
    // The press uses up this frame's edge, so the release stays queued and the position is the
    // press's (10, 20), not (12, 21).
    InputFrame first = NextFrame(queue, {});
    EXPECT_TRUE(first.mPointerPressed);
    EXPECT_TRUE(first.mPointerHeld);
    EXPECT_FALSE(first.mPointerReleased);
    EXPECT_EQ(first.mPointerPosition, Vector2(10.0f, 20.0f));

    // Nothing new is added here: the release left over from the first call ends the hold and
    // brings its own position.
    InputFrame second = NextFrame(queue, first);
    EXPECT_FALSE(second.mPointerPressed);
    EXPECT_FALSE(second.mPointerHeld);
    EXPECT_TRUE(second.mPointerReleased);
    EXPECT_EQ(second.mPointerPosition, Vector2(12.0f, 21.0f));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(PointerQueueTest, MovesBeforeTheNextEdgeApplyAtOnce)
{
    PointerQueue queue;
    queue.Add(PointerQueue::Kind::Press, {0.0f, 0.0f});
    queue.Add(PointerQueue::Kind::Move, {5.0f, 5.0f});
    queue.Add(PointerQueue::Kind::Move, {9.0f, 7.0f});
    // Moves are not edges, so both are taken in the same frame as the press; the last one wins and
    // the queue drains.
    const InputFrame frame = NextFrame(queue, {});
    EXPECT_TRUE(frame.mPointerPressed);
    EXPECT_EQ(frame.mPointerPosition, Vector2(9.0f, 7.0f));
    EXPECT_EQ(queue.Pending(), 0u);
    // With an empty queue, held persists while pressed drops after its one frame.
    const InputFrame next = NextFrame(queue, frame);
    EXPECT_TRUE(next.mPointerHeld);
    EXPECT_FALSE(next.mPointerPressed);
}

TEST(PointerQueueTest, ARepeatedPressWhileHeldIsNoSecondEdge)
{
    PointerQueue queue;
    queue.Add(PointerQueue::Kind::Press, {0.0f, 0.0f});
    const InputFrame frame = NextFrame(queue, {});
    // No release came between, so this press only moves the pointer.
    queue.Add(PointerQueue::Kind::Press, {1.0f, 1.0f});
    const InputFrame next = NextFrame(queue, frame);
    EXPECT_FALSE(next.mPointerPressed);
    EXPECT_TRUE(next.mPointerHeld);
    EXPECT_EQ(next.mPointerPosition, Vector2(1.0f, 1.0f));
}

TEST(PointerMappingTest, WindowPointsBecomeDrawablePixelsFromTheBottomLeft)
{
    // A high-density window: 540 x 960 points on 1080 x 1920 pixels.
    const Vector2 window(540.0f, 960.0f);
    const Vector2 drawable(1080.0f, 1920.0f);
    EXPECT_EQ(WindowToScreenPixels({0.0f, 0.0f}, window, drawable), Vector2(0.0f, 1920.0f));
    EXPECT_EQ(WindowToScreenPixels({540.0f, 960.0f}, window, drawable), Vector2(1080.0f, 0.0f));
    // Scale is 2 on both axes and y is flipped: x = 100 * 2 = 200, y = (960 - 200) * 2 = 1520.
    EXPECT_EQ(WindowToScreenPixels({100.0f, 200.0f}, window, drawable), Vector2(200.0f, 1520.0f));
    EXPECT_EQ(WindowToScreenPixels({100.0f, 200.0f}, window, window), Vector2(100.0f, 760.0f));
    // A window of zero size has no scale to divide by; the result is the zero point.
    EXPECT_EQ(WindowToScreenPixels({100.0f, 200.0f}, Vector2(0.0f), drawable), Vector2(0.0f));
    // Touches come as fractions of the surface, measured from the top: 0.25 * 1080 = 270, (1 -
    // 0.25) * 1920 = 1440.
    EXPECT_EQ(TouchToScreenPixels({0.25f, 0.25f}, drawable), Vector2(270.0f, 1440.0f));
}

TEST(SdlFrameClockTest, AStepAfterAPauseCountsAsTheLongestStep)
{
    // Steps within the range pass unchanged; longer ones are cut to kMaxStep and negative ones
    // raised to 0.
    EXPECT_FLOAT_EQ(SdlFrameClock::Limit(1.0 / 60.0), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(SdlFrameClock::Limit(5.0), SdlFrameClock::kMaxStep);
    EXPECT_FLOAT_EQ(SdlFrameClock::Limit(-1.0), 0.0f);
}

} // namespace
