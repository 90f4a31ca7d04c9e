/*
 * Checks how a sequence lays out nested tweens, intervals and callbacks in time. The headless
 * engine advances 0.1 s per frame, so timeline points fall on whole frames, counted from 1 in each
 * test. A test builds its sequence first, since a running one refuses additions, then steps frames
 * and compares driven values and handle state. Callbacks made by Mark append to mEvents while a
 * step or a completing kill runs, so that list proves both order and timing.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace
{

class TweenSequenceTest : public testing_support::HeadlessFixture
{
protected:
    // At 0.1 s a frame, durations convert straight to frames: 0.4f takes four steps, and a point
    // at 0.7 s is reached in frame 7.
    TweenSequenceTest() : HeadlessFixture(testing_support::TestEngineOptions{.mStep = 0.1f}) {}

    Transform& NewTransform(std::string pName) { return NewObject(std::move(pName))->GetTransform(); }

    /// A callback that records pName with the frame it ran in.
    std::function<void()> Mark(std::string pName)
    {
        // The name is copied because the callback runs after Mark has returned. The frame count is
        // read at that later moment, so "moved@4" tells when the callback fired, not when it was
        // built.
        return [this, pName] { mEvents.push_back(pName + "@" + std::to_string(Time::FrameCount())); };
    }

    // Moves towards (pX, 0, 0), so y and z are pulled to zero as well. Linear easing keeps
    // expected values plain fractions: one frame into a 0.4 s move from 0 to 1 gives 0.25.
    static TweenHandle MoveX(Transform& pTransform, float pX, float pDuration)
    {
        return Tweens::Move(pTransform, {pX, 0.0f, 0.0f}, pDuration).SetEase(Ease::Linear);
    }

    std::vector<std::string> mEvents;
};

// Layout in seconds: the move fills 0 to 0.4, the joined lift shares its start and ends at 0.2,
// the interval runs from 0.4 to 0.7 and the scale from 0.7 to 0.9.
TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbacksFollowTheTimeline)
{
    Transform& mover = NewTransform("Mover");
    Transform& lifter = NewTransform("Lifter");
    Sequence sequence = Tweens::CreateSequence();
    sequence.AppendCallback(Mark("begin"))
        .Append(MoveX(mover, 1.0f, 0.4f))
        .Join(Tweens::MoveY(lifter, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete(Mark("lifted")))
        .AppendCallback(Mark("moved"))
        .AppendInterval(0.3f)
        .AppendCallback(Mark("waited"))
        .Append(Tweens::Scale(mover, 2.0f, 0.2f).SetEase(Ease::Linear))
        .OnComplete(Mark("complete"));
    EXPECT_NEAR(sequence.Duration(), 0.9f, 1e-6f);
    // The nested tweens are driven by the sequence and not counted on their own.
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    struct Expected
    {
        float mX;
        float mY;
        float mScale;
    };
    // One row per frame. Rows 4 to 7 are equal because the interval holds the values; the scale
    // starts at 0.7 s and first shows in row 8, half way from 1 to 2.
    const std::vector<Expected> frames = {{0.25f, 0.5f, 1.0f}, {0.5f, 1.0f, 1.0f}, {0.75f, 1.0f, 1.0f},
                                          {1.0f, 1.0f, 1.0f},  {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f},
                                          {1.0f, 1.0f, 1.0f},  {1.0f, 1.0f, 1.5f}, {1.0f, 1.0f, 2.0f}};
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        StepFrames(1);
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_NEAR(mover.Position().x, frames[i].mX, 1e-5f);
        EXPECT_NEAR(lifter.Position().y, frames[i].mY, 1e-5f);
        EXPECT_NEAR(mover.LocalScale().x, frames[i].mScale, 1e-5f);
    }
    EXPECT_THAT(mEvents, ElementsAre("begin@1", "lifted@2", "moved@4", "waited@7", "complete@9"));
    EXPECT_EQ(mover.Position().x, 1.0f);
    EXPECT_EQ(mover.LocalScale(), Vector3(2.0f));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The second move reads its start when its slot begins at 0.4 s, not when it is appended. Frame 4
// therefore leaves x at 5, frame 5 is half way from 5 to 3, and frame 6 reaches 3.
TEST_F(TweenSequenceTest, NestedTweenReadsItsStartWhenReached)
{
    Transform& mover = NewTransform("Mover");
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(mover, 1.0f, 0.2f)).AppendInterval(0.2f).Append(MoveX(mover, 3.0f, 0.2f));
    StepFrames(3);
    EXPECT_EQ(mover.Position().x, 1.0f);
    mover.SetPosition({5.0f, 0.0f, 0.0f}); // moved by something else before the second tween's turn
    StepFrames(1);
    EXPECT_EQ(mover.Position().x, 5.0f);
    StepFrames(1);
    EXPECT_NEAR(mover.Position().x, 4.0f, 1e-5f);
    StepFrames(1);
    EXPECT_EQ(mover.Position().x, 3.0f);
    EXPECT_FALSE(sequence.IsActive());
}

struct SequenceLoopCase
{
    const char* mName;
    LoopType mType;
    std::vector<float> mX; // after frames 1..7
    float mFinalX;         // after frame 8
    friend void PrintTo(const SequenceLoopCase& pCase, std::ostream* pOut) { *pOut << pCase.mName; }
};

class TweenSequenceLoopTest : public TweenSequenceTest, public ::testing::WithParamInterface<SequenceLoopCase>
{
};

// Both loop types pass the callback at 0.2 s in frames 2 and 6: a restart at 0.4 + 0.2 s, a yoyo
// on its way back at 0.8 - 0.2 s. One expected event list thus serves both cases.
TEST_P(TweenSequenceLoopTest, LoopsReplayOrReverseTheTimeline)
{
    Transform& mover = NewTransform("Mover");
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(mover, 1.0f, 0.2f))
        .AppendCallback(Mark("half"))
        .Append(MoveX(mover, 2.0f, 0.2f))
        .SetLoops(2, GetParam().mType)
        .OnComplete(Mark("complete"));
    for (std::size_t i = 0; i < GetParam().mX.size(); ++i)
    {
        StepFrames(1);
        EXPECT_NEAR(mover.Position().x, GetParam().mX[i], 1e-5f) << "frame " << i + 1;
    }
    EXPECT_TRUE(sequence.IsActive());
    StepFrames(1);
    EXPECT_EQ(mover.Position().x, GetParam().mFinalX);
    EXPECT_THAT(mEvents, ElementsAre("half@2", "half@6", "complete@8"));
    EXPECT_FALSE(sequence.IsActive());
}

// Frame 4 falls on the end of the first loop. Restart already shows the next loop's start there,
// 0, while yoyo shows the turning point, 2. The names returned by the lambda become part of the
// test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenSequenceLoopTest,
    ::testing::Values(
        SequenceLoopCase{"Restart", LoopType::Restart, {0.5f, 1.0f, 1.5f, 0.0f, 0.5f, 1.0f, 1.5f}, 2.0f},
        SequenceLoopCase{"Yoyo", LoopType::Yoyo, {0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f}, 0.0f}),
    [](const ::testing::TestParamInfo<SequenceLoopCase>& pInfo) { return pInfo.param.mName; });

class TweenSequenceSelfKillTest : public TweenSequenceTest, public ::testing::WithParamInterface<bool>
{
};

// The callback kills the sequence while it is being advanced in frame 2. A plain kill drops the
// next callback although it sits at the same 0.2 s; a completing kill runs the rest in timeline
// order within that frame.
TEST_P(TweenSequenceSelfKillTest, CallbackMayKillItsOwnSequence)
{
    const bool complete = GetParam();
    Transform& mover = NewTransform("Mover");
    Sequence sequence = Tweens::CreateSequence();
    // Captured by value on purpose: the sequence then holds a handle to itself until it ends.
    sequence.Append(MoveX(mover, 1.0f, 0.2f))
        .AppendCallback([sequence, complete]() mutable { sequence.Kill(complete); })
        .AppendCallback(Mark("after"))
        .Append(MoveX(mover, 3.0f, 0.2f).OnComplete(Mark("second")))
        .OnComplete(Mark("complete"));
    StepFrames(2);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(mover.Position().x, complete ? 3.0f : 1.0f);
    if (complete)
    {
        EXPECT_THAT(mEvents, ElementsAre("after@2", "second@2", "complete@2"));
    }
    else
    {
        EXPECT_TRUE(mEvents.empty());
    }
    const std::vector<std::string> events = mEvents;
    StepFrames(5);
    EXPECT_EQ(mover.Position().x, complete ? 3.0f : 1.0f);
    EXPECT_EQ(mEvents, events);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, TweenSequenceSelfKillTest, ::testing::Bool());

// Kill(true) between steps runs the remaining callbacks before it returns. They record frame 1
// because no further frame has begun, although "half" sits at 0.2 s.
TEST_F(TweenSequenceTest, KillWithCompletionRunsTheRestOfTheTimeline)
{
    Transform& mover = NewTransform("Mover");
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(mover, 1.0f, 0.2f))
        .AppendCallback(Mark("half"))
        .Append(MoveX(mover, 2.0f, 0.2f))
        .OnComplete(Mark("complete"));
    StepFrames(1);
    sequence.Kill(true);
    EXPECT_EQ(mover.Position().x, 2.0f);
    EXPECT_THAT(mEvents, ElementsAre("half@1", "complete@1"));
    EXPECT_FALSE(sequence.IsActive());
}

// PrependInterval shifts what is already placed by 0.2 s: the first tween moves from 0..0.2 to
// 0.2..0.4, the inserted one from 0.5..0.6 to 0.7..0.8, which gives the 0.8 s duration.
TEST_F(TweenSequenceTest, InsertAndPrependIntervalPlaceTweensInTime)
{
    GameObject* owner = NewObject("Owner");
    float first = 0.0f;
    float second = 0.0f;
    int secondWrites = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence
        .Append(Tweens::To(
                    *owner, [&] { return first; }, [&](float pValue) { first = pValue; }, 1.0f, 0.2f)
                    .SetEase(Ease::Linear))
        .Insert(0.5f, Tweens::To(
                          *owner, [&] { return second; },
                          [&](float pValue)
                          {
                              ++secondWrites;
                              second = pValue;
                          },
                          1.0f, 0.1f))
        .PrependInterval(0.2f)
        .OnComplete(Mark("complete"));
    EXPECT_NEAR(sequence.Duration(), 0.8f, 1e-6f);

    StepFrames(3); // 0.3 s: the first is half way through 0.2..0.4
    EXPECT_NEAR(first, 0.5f, 1e-5f);
    StepFrames(3); // 0.6 s: the second waits for 0.7
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(secondWrites, 0);
    StepFrames(1);
    EXPECT_EQ(secondWrites, 1);
    EXPECT_TRUE(mEvents.empty());
    StepFrames(1);
    EXPECT_EQ(second, 1.0f);
    EXPECT_THAT(mEvents, ElementsAre("complete@8"));
}

// The slot is 0.1 + 2 * 0.2 = 0.5 s: the delay is spent once, ahead of the first loop. Frame 1
// still shows the start at -1, and the second yoyo loop returns there in frame 5.
TEST_F(TweenSequenceTest, NestedDelayAndLoopsFillTheSlot)
{
    Transform& mover = NewTransform("Mover");
    mover.SetPosition({-1.0f, 0.0f, 0.0f});
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(mover, 1.0f, 0.2f).SetDelay(0.1f).SetLoops(2, LoopType::Yoyo))
        .AppendCallback(Mark("slot over"))
        .OnComplete(Mark("complete"));
    EXPECT_NEAR(sequence.Duration(), 0.5f, 1e-6f);
    const std::vector<float> expected = {-1.0f, 0.0f, 1.0f, 0.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        StepFrames(1);
        EXPECT_NEAR(mover.Position().x, expected[i], 1e-5f) << "frame " << i + 1;
    }
    StepFrames(1);
    EXPECT_EQ(mover.Position().x, -1.0f);
    EXPECT_THAT(mEvents, ElementsAre("slot over@5", "complete@5"));
}

TEST_F(TweenSequenceTest, KillByTargetSkipsTheNestedTween)
{
    Transform& killed = NewTransform("Killed");
    Transform& kept = NewTransform("Kept");
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(killed, 1.0f, 0.4f)).Join(MoveX(kept, 1.0f, 0.4f)).OnComplete(Mark("complete"));
    StepFrames(2);
    // Killing by target finds the nested tween and counts it, yet the sequence stays alive and
    // plays on to its original end at 0.4 s.
    EXPECT_EQ(Tweens::Kill(killed), 1);
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    const float heldX = killed.Position().x;
    StepFrames(2);
    EXPECT_EQ(killed.Position().x, heldX);
    EXPECT_EQ(kept.Position().x, 1.0f);
    EXPECT_THAT(mEvents, ElementsAre("complete@4"));
}

TEST_F(TweenSequenceTest, DestroyedNestedTargetIsSkippedSilently)
{
    GameObject* doomed = NewObject("Doomed");
    Transform& kept = NewTransform("Kept");
    float value = 0.0f;
    int writes = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence
        .Append(Tweens::To(
                    *doomed, [&] { return value; },
                    [&](float pValue)
                    {
                        ++writes;
                        value = pValue;
                    },
                    1.0f, 0.4f)
                    .OnComplete(Mark("doomed done")))
        .Join(MoveX(kept, 1.0f, 0.4f))
        .OnComplete(Mark("complete"));
    StepFrames(1);
    Object::Destroy(doomed);
    // The destruction takes effect after the tweens of frame 2, so that frame still writes once.
    // From then on the nested tween neither writes nor calls its OnComplete, and the sequence
    // keeps its timing.
    StepFrames(1);
    EXPECT_EQ(writes, 2);
    StepFrames(3);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(kept.Position().x, 1.0f);
    EXPECT_THAT(mEvents, ElementsAre("complete@4"));
}

TEST_F(TweenSequenceTest, AdditionsAfterTheStartAreIgnored)
{
    Transform& mover = NewTransform("Mover");
    Transform& late = NewTransform("Late");
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(mover, 1.0f, 0.2f));
    StepFrames(1);
    TweenHandle lateTween = MoveX(late, 1.0f, 0.2f);
    // The refused lateTween is not taken over by the sequence, so the active count below is two,
    // and the refused interval leaves the duration at 0.2 s.
    sequence.Append(lateTween).AppendInterval(1.0f);
    EXPECT_TRUE(Logs().Contains("already running"));
    EXPECT_NEAR(sequence.Duration(), 0.2f, 1e-6f);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    StepFrames(2);
    // The refused tween runs on its own.
    EXPECT_EQ(late.Position().x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(lateTween.IsActive());
}

// Even without any duration a sequence waits for a step. Within it, the sequences run in creation
// order, callbacks in the order they were appended, and each OnComplete comes last.
TEST_F(TweenSequenceTest, EmptyAndCallbackOnlySequencesCompleteOnTheFirstStep)
{
    Sequence empty = Tweens::CreateSequence();
    empty.OnComplete(Mark("empty"));
    Sequence calls = Tweens::CreateSequence();
    calls.AppendCallback(Mark("one")).AppendCallback(Mark("two")).OnComplete(Mark("calls"));
    EXPECT_TRUE(empty.IsActive());
    EXPECT_TRUE(mEvents.empty());
    StepFrames(1);
    EXPECT_THAT(mEvents, ElementsAre("empty@1", "one@1", "two@1", "calls@1"));
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(calls.IsActive());
    StepFrames(2);
    EXPECT_EQ(mEvents.size(), 4u);
}

// An endless tween would give its slot no end, so it is counted as a single loop of 0.2 s. The
// message is logged while the sequence is built, before a step has run.
TEST_F(TweenSequenceTest, EndlessNestedLoopsPlayOnceWithAWarning)
{
    Transform& mover = NewTransform("Mover");
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(mover, 1.0f, 0.2f).SetLoops(-1)).OnComplete(Mark("complete"));
    EXPECT_TRUE(Logs().Contains("endless loops"));
    EXPECT_NEAR(sequence.Duration(), 0.2f, 1e-6f);
    StepFrames(2);
    EXPECT_EQ(mover.Position().x, 1.0f);
    EXPECT_THAT(mEvents, ElementsAre("complete@2"));
}

// At time scale 0 scaled time stands still, so progress here shows that SetUpdate(true) on the
// sequence also governs the nested move. The delay takes frames 1 and 2, the move frames 3 and 4.
TEST_F(TweenSequenceTest, SequenceDelayAndUnscaledTime)
{
    Transform& mover = NewTransform("Mover");
    Time::SetTimeScale(0.0f);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(MoveX(mover, 1.0f, 0.2f)).SetDelay(0.2f).SetUpdate(true).OnComplete(Mark("complete"));
    StepFrames(2);
    EXPECT_EQ(mover.Position().x, 0.0f);
    StepFrames(1);
    EXPECT_NEAR(mover.Position().x, 0.5f, 1e-5f);
    StepFrames(1);
    EXPECT_THAT(mEvents, ElementsAre("complete@4"));
}

// Append takes the inner sequence in as a nested tween, which leaves one active tween. The inner
// fills 0 to 0.4 s and its own OnComplete still fires at that point, in frame 4, while the outer
// plays on to 0.6 s.
TEST_F(TweenSequenceTest, SequencesNestInsideSequences)
{
    Transform& first = NewTransform("First");
    Transform& second = NewTransform("Second");
    Sequence inner = Tweens::CreateSequence();
    inner.Append(MoveX(first, 1.0f, 0.2f)).Append(MoveX(first, 2.0f, 0.2f)).OnComplete(Mark("inner"));
    Sequence outer = Tweens::CreateSequence();
    outer.Append(inner.Handle()).Append(MoveX(second, 1.0f, 0.2f)).OnComplete(Mark("outer"));
    EXPECT_NEAR(outer.Duration(), 0.6f, 1e-6f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    StepFrames(3);
    EXPECT_NEAR(first.Position().x, 1.5f, 1e-5f);
    EXPECT_EQ(second.Position().x, 0.0f);
    StepFrames(2);
    EXPECT_EQ(first.Position().x, 2.0f);
    EXPECT_NEAR(second.Position().x, 0.5f, 1e-5f);
    StepFrames(1);
    EXPECT_EQ(second.Position().x, 1.0f);
    EXPECT_THAT(mEvents, ElementsAre("inner@4", "outer@6"));
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(outer.IsActive());
}

} // namespace
