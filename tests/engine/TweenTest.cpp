/*
 * Checks single tweens: their value over time, delays, loops, time scale, pausing, killing and the
 * loss of their target. Tests create tweens, advance the headless engine with StepFrames and
 * compare the driven value, the handle's state and the active count; creation itself writes
 * nothing, so a step or a completing kill has to come first. Frames last 1/60 s unless a test
 * calls UseStep. Many lambdas capture test locals by reference, so those locals must outlive the
 * tweens that use them.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace engine;

namespace
{

class TweenTest : public testing_support::HeadlessFixture
{
protected:
    Transform& NewTransform(std::string pName = "Mover")
    {
        return NewObject(std::move(pName))->GetTransform();
    }
};

// The end coordinates have no exact binary form, so the exact comparison after frame 30 would
// expose a last write that still carries interpolation rounding. Another 30 frames then show that
// the completion does not repeat.
TEST_F(TweenTest, MoveReachesItsExactEndAndCompletesOnce)
{
    Transform& transform = NewTransform();
    transform.SetPosition({1.0f, 1.0f, 1.0f});
    const Vector3 end(3.1f, -2.7f, 5.3f);
    int completed = 0;
    TweenHandle tween = Tweens::Move(transform, end, 0.5f).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    StepFrames(15); // 0.25 s: the default ease (OutQuad) is at 0.75 half way
    // For x this gives 1 + 2.1 * 0.75 = 2.575.
    const Vector3 expected = Vector3(1.0f) + (end - Vector3(1.0f)) * 0.75f;
    EXPECT_NEAR(transform.Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(transform.Position().y, expected.y, 1e-4f);
    EXPECT_NEAR(transform.Position().z, expected.z, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-5f);

    StepFrames(15);
    EXPECT_EQ(transform.Position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    StepFrames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(transform.Position(), end);
}

class TweenEaseProgressTest : public testing_support::HeadlessFixture,
                              public ::testing::WithParamInterface<Ease>
{
};

// The value goes from 2 to 12 in ten frames, so frame 3 of the linear case expects 2 + 10 * 0.3 =
// 5. The loop stops at frame 9 because the last frame is compared exactly with the end. Back and
// elastic eases can leave the range 2 to 12 on the way, so the value must not be clamped.
TEST_P(TweenEaseProgressTest, ValueFollowsTheEase)
{
    UseStep(0.1f);
    GameObject* owner = NewObject("Owner");
    float value = 2.0f;
    Tweens::To(
        *owner, [&] { return value; }, [&](float pValue) { value = pValue; }, 12.0f, 1.0f)
        .SetEase(GetParam());
    for (int frame = 1; frame < 10; ++frame)
    {
        StepFrames(1);
        const float t = static_cast<float>(frame) / 10.0f;
        EXPECT_NEAR(value, 2.0f + 10.0f * EvaluateEase(GetParam(), t), 1e-3f) << "frame " << frame;
    }
    StepFrames(1);
    EXPECT_EQ(value, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseProgressTest,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutBack, Ease::OutBounce,
                                           Ease::InOutElastic));

// Until the delay ends a tween writes nothing but still reports as playing. A start read at
// creation would be 0 and would undo the move to 4 made during the delay.
TEST_F(TweenTest, DelayLeavesTheValueAloneAndReadsTheStartWhenItEnds)
{
    UseStep(0.1f);
    GameObject* owner = NewObject("Owner");
    Transform& transform = owner->GetTransform();
    float value = 0.0f;
    int writes = 0;
    TweenHandle counted = Tweens::To(
                              *owner, [&] { return value; },
                              [&](float pValue)
                              {
                                  ++writes;
                                  value = pValue;
                              },
                              1.0f, 0.5f)
                              .SetDelay(0.25f);
    TweenHandle move =
        Tweens::Move(transform, {10.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);

    StepFrames(1);
    transform.SetPosition({4.0f, 0.0f, 0.0f}); // something else moves it during the delay
    StepFrames(1);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(transform.Position().x, 4.0f);
    EXPECT_TRUE(move.IsPlaying());

    StepFrames(1); // 0.3 s: the delay ended at 0.25, the remaining 0.05 s count
    EXPECT_EQ(writes, 1);
    // Elapsed leaves the delay out: 0.3 - 0.25 = 0.05 s, a tenth of the duration. From the start
    // at 4 that is 4 + 6 * 0.1 = 4.6.
    EXPECT_NEAR(move.Elapsed(), 0.05f, 1e-5f);
    EXPECT_NEAR(transform.Position().x, 4.0f + 6.0f * 0.1f, 1e-4f);

    StepFrames(5); // 0.8 s > 0.75 s
    EXPECT_EQ(transform.Position().x, 10.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(counted.IsActive());
}

// One looping move from x = 0 to 1 with its expected path. Checkpoints must rise in frame number
// and stay below mLastFrame, because the test steps by the difference between neighbours and
// expects the tween to be unfinished at each of them.
struct LoopCase
{
    const char* mName;
    LoopType mType;
    int mLoops;
    float mStep;
    float mDuration;
    std::vector<std::pair<int, float>> mCheckpoints; // frame, expected x
    int mLastFrame;
    float mFinalX;
    // GoogleTest finds PrintTo by argument-dependent lookup, so failures show the case name
    // instead of the object's bytes.
    friend void PrintTo(const LoopCase& pCase, std::ostream* pOut) { *pOut << pCase.mName; }
};

class TweenLoopTest : public testing_support::HeadlessFixture, public ::testing::WithParamInterface<LoopCase>
{
};

TEST_P(TweenLoopTest, PositionFollowsTheLoops)
{
    const LoopCase& loopCase = GetParam();
    UseStep(loopCase.mStep);
    Transform& transform = NewObject("Looper")->GetTransform();
    int completed = 0;
    TweenHandle tween = Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, loopCase.mDuration)
                            .SetEase(Ease::Linear)
                            .SetLoops(loopCase.mLoops, loopCase.mType)
                            .OnComplete([&] { ++completed; });
    int frame = 0;
    for (const auto& [at, x] : loopCase.mCheckpoints)
    {
        StepFrames(at - frame);
        frame = at;
        EXPECT_NEAR(transform.Position().x, x, 1e-4f) << "frame " << at;
        EXPECT_EQ(completed, 0) << "frame " << at;
        EXPECT_TRUE(tween.IsActive()) << "frame " << at;
    }
    StepFrames(loopCase.mLastFrame - frame);
    EXPECT_EQ(transform.Position().x, loopCase.mFinalX);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    StepFrames(5);
    EXPECT_EQ(completed, 1);
}

// In the three-loop cases a loop is ten frames, so frame 13 is 0.3 into the second loop: 0.7 on
// the way back for yoyo, 0.3 for restart. In the carry cases frame 2 is at 0.5 s, 0.1 s into the
// second loop, which gives 0.75 going back or 0.25 going forward. Frame 4 is at 1.0 s, past the
// 0.8 s total, and holds the final value.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{"YoyoThree",
                 LoopType::Yoyo,
                 3,
                 0.1f,
                 1.0f,
                 {{3, 0.3f}, {10, 1.0f}, {13, 0.7f}, {20, 0.0f}, {23, 0.3f}},
                 30,
                 1.0f},
        LoopCase{"RestartThree",
                 LoopType::Restart,
                 3,
                 0.1f,
                 1.0f,
                 {{3, 0.3f}, {10, 0.0f}, {13, 0.3f}, {20, 0.0f}, {23, 0.3f}},
                 30,
                 1.0f},
        // 0.25 s steps over 0.4 s loops: the time past a loop's end carries into the next one.
        LoopCase{
            "YoyoCarry", LoopType::Yoyo, 2, 0.25f, 0.4f, {{1, 0.625f}, {2, 0.75f}, {3, 0.125f}}, 4, 0.0f},
        LoopCase{"RestartCarry",
                 LoopType::Restart,
                 2,
                 0.25f,
                 0.4f,
                 {{1, 0.625f}, {2, 0.25f}, {3, 0.875f}},
                 4,
                 1.0f}),
    [](const ::testing::TestParamInfo<LoopCase>& pInfo) { return pInfo.param.mName; });

// An endless tween has no last loop to finish, so Kill(true) settles on the target of the move, 2,
// even in the middle of a backward loop, and runs OnComplete once.
TEST_F(TweenTest, EndlessLoopsRunUntilKilledWithCompletion)
{
    Transform& transform = NewTransform();
    int completed = 0;
    TweenHandle tween = Tweens::Move(transform, {2.0f, 0.0f, 0.0f}, 0.5f)
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete([&] { ++completed; });
    StepFrames(45); // 0.75 s: in the second, backward loop
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_LT(transform.Position().x, 2.0f);
    tween.Kill(true);
    EXPECT_EQ(transform.Position().x, 2.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

// mScaledX is where the scaled tween stands after 0.25 s of real time: at scale 0.5 it has seen
// 0.125 s of its 0.5 s, hence 0.25.
struct TimeScaleCase
{
    float mScale;
    float mScaledX;
    friend void PrintTo(const TimeScaleCase& pCase, std::ostream* pOut) { *pOut << "scale " << pCase.mScale; }
};

class TweenTimeScaleTest : public testing_support::HeadlessFixture,
                           public ::testing::WithParamInterface<TimeScaleCase>
{
};

TEST_P(TweenTimeScaleTest, UnscaledTweensIgnoreTheTimeScale)
{
    Transform& scaled = NewObject("Scaled")->GetTransform();
    Transform& unscaled = NewObject("Unscaled")->GetTransform();
    Time::SetTimeScale(GetParam().mScale);
    TweenHandle scaledTween = Tweens::Move(scaled, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    Tweens::Move(unscaled, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetUpdate(true);

    StepFrames(15); // 0.25 s of real time
    EXPECT_NEAR(scaled.Position().x, GetParam().mScaledX, 1e-4f);
    EXPECT_NEAR(unscaled.Position().x, 0.5f, 1e-4f);
    EXPECT_TRUE(scaledTween.IsPlaying());

    // Back at normal speed, 0.25 s adds half the distance, so the scaled tween goes on from where
    // it was instead of catching up.
    Time::SetTimeScale(1.0f);
    StepFrames(15);
    EXPECT_NEAR(scaled.Position().x, GetParam().mScaledX + 0.5f, 1e-4f);
    EXPECT_EQ(unscaled.Position().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenTimeScaleTest,
                         ::testing::Values(TimeScaleCase{0.0f, 0.0f}, TimeScaleCase{0.5f, 0.25f}));

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently)
{
    GameObject* doomed = NewObject("Doomed");
    float value = 0.0f;
    int writes = 0;
    int completed = 0;
    TweenHandle counted = Tweens::To(
                              *doomed, [&] { return value; },
                              [&](float pValue)
                              {
                                  ++writes;
                                  value = pValue;
                              },
                              1.0f, 1.0f)
                              .OnComplete([&] { ++completed; });
    TweenHandle move =
        Tweens::Move(doomed->GetTransform(), {5.0f, 5.0f, 5.0f}, 1.0f).OnComplete([&] { ++completed; });
    StepFrames(10);
    EXPECT_EQ(writes, 10);

    Object::Destroy(doomed);
    StepFrames(1); // the tween stage runs before the destroy stage of the same frame
    EXPECT_EQ(writes, 11);
    EXPECT_FALSE(counted.IsActive());
    EXPECT_FALSE(move.IsActive());

    StepFrames(90);
    // The handles outlive their tweens. Even a completing kill must not write or call back now,
    // since the target is gone.
    counted.Kill(true);
    move.Kill(true);
    EXPECT_EQ(writes, 11);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Four tweens on three targets: two on the first transform, one on its game object and one on the
// second transform. Killing by the first transform returns 2 and leaves the other two running to
// their ends.
TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens)
{
    GameObject* first = NewObject("First");
    Transform& firstTransform = first->GetTransform();
    Transform& second = NewTransform("Second");
    int completed = 0;
    float value = 0.0f;
    Tweens::Move(firstTransform, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(firstTransform, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    // Targets the game object, not its transform.
    Tweens::To(
        *first, [&] { return value; }, [&](float pValue) { value = pValue; }, 1.0f, 1.0f);
    Tweens::Move(second, {1.0f, 0.0f, 0.0f}, 1.0f);
    StepFrames(10);
    const Vector3 position = firstTransform.Position();
    const Vector3 scale = firstTransform.LocalScale();

    EXPECT_EQ(Tweens::Kill(firstTransform), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    StepFrames(60);
    EXPECT_EQ(firstTransform.Position(), position);
    EXPECT_EQ(firstTransform.LocalScale(), scale);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(second.Position().x, 1.0f);
    EXPECT_EQ(Tweens::Kill(firstTransform), 0);
}

// mComplete is passed on to Kill; mByTarget chooses between Tweens::Kill with the transform and
// Kill on the handle, which are expected to have the same effect.
struct KillCase
{
    bool mComplete;
    bool mByTarget;
    friend void PrintTo(const KillCase& pCase, std::ostream* pOut)
    {
        *pOut << (pCase.mComplete ? "complete" : "stop") << (pCase.mByTarget ? " by target" : " by handle");
    }
};

class TweenKillTest : public testing_support::HeadlessFixture, public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(TweenKillTest, KillStopsAndOptionallyCompletes)
{
    Transform& transform = NewObject("Mover")->GetTransform();
    const Vector3 end(4.0f, 3.0f, 2.0f);
    int completed = 0;
    TweenHandle tween = Tweens::Move(transform, end, 1.0f).OnComplete([&] { ++completed; });
    StepFrames(10);
    const Vector3 midway = transform.Position();
    // A fatal check: had the tween already arrived, stopping and completing could not be told
    // apart by position.
    ASSERT_NE(midway, end);

    if (GetParam().mByTarget)
    {
        EXPECT_EQ(Tweens::Kill(transform, GetParam().mComplete), 1);
    }
    else
    {
        tween.Kill(GetParam().mComplete);
    }
    EXPECT_EQ(transform.Position(), GetParam().mComplete ? end : midway);
    EXPECT_EQ(completed, GetParam().mComplete ? 1 : 0);
    EXPECT_FALSE(tween.IsActive());

    StepFrames(60);
    // After a plain kill, this completing one must not finish the tween after all: the position
    // stays midway and completed stays 0.
    tween.Kill(true);
    EXPECT_EQ(transform.Position(), GetParam().mComplete ? end : midway);
    EXPECT_EQ(completed, GetParam().mComplete ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, TweenKillTest,
                         ::testing::Values(KillCase{false, false}, KillCase{true, false},
                                           KillCase{false, true}, KillCase{true, true}));

// Kill(true) comes during the 1 s delay, before playback has read a start. An even number of yoyo
// loops finishes on the start, so the kill has to read x = 1 itself to know where to end.
TEST_F(TweenTest, KillWithCompletionBeforeTheDelayReadsTheStartFirst)
{
    Transform& transform = NewTransform();
    transform.SetPosition({1.0f, 0.0f, 0.0f});
    TweenHandle tween =
        Tweens::Move(transform, {3.0f, 0.0f, 0.0f}, 1.0f).SetDelay(1.0f).SetLoops(2, LoopType::Yoyo);
    StepFrames(1);
    tween.Kill(true);
    // Two yoyo loops end where they began.
    EXPECT_EQ(transform.Position().x, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

// The first move ends in frame 2 and its callback creates a tween during that step. The new tween
// must not be advanced in the same pass: it stands at 0 elapsed, then reaches 0.5 in frame 3 and 1
// in frame 4.
TEST_F(TweenTest, TweenCreatedInOnCompleteStartsAtTheNextFrame)
{
    UseStep(0.1f);
    Transform& transform = NewTransform();
    TweenHandle second;
    Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, 0.2f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { second = Tweens::MoveY(transform, 1.0f, 0.2f).SetEase(Ease::Linear); });
    StepFrames(2);
    EXPECT_EQ(transform.Position().x, 1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(transform.Position().y, 0.0f);
    EXPECT_EQ(second.Elapsed(), 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    StepFrames(1);
    EXPECT_NEAR(transform.Position().y, 0.5f, 1e-5f);
    StepFrames(1);
    EXPECT_EQ(transform.Position().y, 1.0f);
    EXPECT_FALSE(second.IsActive());
}

// At the default step 0.1 s is six frames, so after five the first tween is one frame from its
// end. It was created before the other and advances before it, which lets its callback stop the
// other's write in frame 6.
TEST_F(TweenTest, OnCompleteMayKillOtherTweensInTheSameStep)
{
    GameObject* owner = NewObject("Owner");
    float value = 0.0f;
    int writes = 0;
    int completed = 0;
    // Empty for now; the callback captures it by reference and so sees the handle assigned below,
    // before the first step.
    TweenHandle later;
    TweenHandle first = Tweens::Move(owner->GetTransform(), {1.0f, 0.0f, 0.0f}, 0.1f);
    first.OnComplete(
        [&]
        {
            ++completed;
            first.Kill(true); // already over: no second run
            later.Kill();
        });
    later = Tweens::To(
                *owner, [&] { return value; },
                [&](float pValue)
                {
                    ++writes;
                    value = pValue;
                },
                1.0f, 1.0f)
                .OnComplete([&] { ++completed; });
    StepFrames(5);
    const int writesBefore = writes;
    StepFrames(1); // first ends this frame, before later advances
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(later.IsActive());
    StepFrames(60);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// KillAll runs inside the step that is advancing the tweens. It must end those that exist at that
// moment, yet leave alone the one created right after it. With 0.05 s being three frames, the
// first move ends in frame 3 and the restarted one by frame 6.
TEST_F(TweenTest, OnCompleteMayKillAllAndStartAgain)
{
    Transform& transform = NewTransform();
    Transform& other = NewTransform("Other");
    TweenHandle restarted;
    Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, 0.05f)
        .OnComplete(
            [&]
            {
                Tweens::KillAll();
                restarted = Tweens::Move(transform, {0.0f, 0.0f, 0.0f}, 0.05f);
            });
    TweenHandle killed = Tweens::Move(other, {1.0f, 0.0f, 0.0f}, 1.0f);
    StepFrames(3);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_TRUE(restarted.IsActive());
    const float otherX = other.Position().x;
    StepFrames(3);
    EXPECT_EQ(transform.Position().x, 0.0f);
    EXPECT_EQ(other.Position().x, otherX);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A zero duration does not apply the value at creation: the scale remains 1 until the first step,
// which writes 3 and completes.
TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep)
{
    Transform& transform = NewTransform();
    int completed = 0;
    TweenHandle tween = Tweens::Scale(transform, 3.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(transform.LocalScale(), Vector3(1.0f));
    StepFrames(1);
    EXPECT_EQ(transform.LocalScale(), Vector3(3.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

// Paused time does not count: 15 frames before the pause and 15 after it make up the 0.5 s, with
// the tween still active after 14. While paused, IsActive stays true and IsPlaying turns false.
TEST_F(TweenTest, PausedTweenHoldsUntilPlayed)
{
    Transform& transform = NewTransform();
    TweenHandle tween = Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    tween.Pause();
    const float held = transform.Position().x;
    StepFrames(30);
    EXPECT_EQ(transform.Position().x, held);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    StepFrames(14);
    EXPECT_TRUE(tween.IsActive());
    StepFrames(1);
    EXPECT_EQ(transform.Position().x, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillAllStopsEverythingWithoutCallbacks)
{
    Transform& transform = NewTransform();
    int completed = 0;
    Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] { ++completed; });
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::Scale(transform, 2.0f, 0.5f)).OnComplete([&] { ++completed; });
    Tweens::Move(NewTransform("Late"), {1.0f, 0.0f, 0.0f}, 0.5f);
    StepFrames(5);
    // The two moves and the sequence; the scale inside the sequence is not counted by itself.
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    const Vector3 position = transform.Position();
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(sequence.IsActive());
    StepFrames(60);
    EXPECT_EQ(transform.Position(), position);
    EXPECT_EQ(completed, 0);
}

// A default-constructed handle refers to no tween. Its setters can still be chained and its
// queries return false or 0; an interval appended to a default sequence adds nothing, so the
// duration stays 0.
TEST_F(TweenTest, DefaultHandlesAreSafeNoOps)
{
    TweenHandle tween;
    tween.SetEase(Ease::InBack).SetDelay(1.0f).SetLoops(3).SetUpdate(true).OnComplete([] {});
    tween.Pause();
    tween.Play();
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    EXPECT_EQ(tween.Duration(), 0.0f);

    Sequence sequence;
    sequence.Append(tween).Join(tween).AppendInterval(1.0f).AppendCallback([] {}).OnComplete([] {});
    sequence.Kill();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(sequence.Duration(), 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The parent at x = 10 separates world from local space: moving a child to world 0 gives local
// -10, and moving one to local 1 gives world 11. MoveY changes y alone, so lifted keeps its world
// x of 11 and z of 3.
TEST_F(TweenTest, ShortcutsDriveTheirTransformProperty)
{
    GameObject* parent = NewObject("Parent");
    parent->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Transform& lifted = GameObject::Create("Lifted", parent->GetTransform())->GetTransform();
    Transform& local = GameObject::Create("Local", parent->GetTransform())->GetTransform();
    Transform& world = GameObject::Create("World", parent->GetTransform())->GetTransform();
    Transform& grown = NewTransform("Grown");
    lifted.SetLocalPosition({1.0f, 2.0f, 3.0f});

    TweenHandle liftedTween = Tweens::MoveY(lifted, 7.0f, 0.1f);
    TweenHandle localTween = Tweens::LocalMove(local, {1.0f, 1.0f, 1.0f}, 0.1f);
    TweenHandle worldTween = Tweens::Move(world, {0.0f, 0.0f, 0.0f}, 0.1f);
    Tweens::Scale(grown, {1.0f, 2.0f, 3.0f}, 0.1f);
    EXPECT_EQ(liftedTween.Duration(), 0.1f);
    StepFrames(6);
    // Positions that pass through the parent's transform may pick up rounding, so they are
    // compared with a tolerance of a few units in the last place.
    EXPECT_FLOAT_EQ(lifted.Position().x, 11.0f);
    EXPECT_FLOAT_EQ(lifted.Position().y, 7.0f);
    EXPECT_FLOAT_EQ(lifted.Position().z, 3.0f);
    EXPECT_EQ(local.LocalPosition(), Vector3(1.0f));
    EXPECT_FLOAT_EQ(local.Position().x, 11.0f);
    EXPECT_FLOAT_EQ(world.LocalPosition().x, -10.0f);
    EXPECT_EQ(grown.LocalScale(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(localTween.IsActive());
    EXPECT_FALSE(worldTween.IsActive());
}

// Two of four frames with a linear ease give the mean of start and end in each channel: alpha goes
// from 1 to 0 and stands at 0.5, point.y goes from 4 to 0 and stands at 2.
TEST_F(TweenTest, ColorAndVectorTweensInterpolateEveryChannel)
{
    UseStep(0.1f);
    GameObject* owner = NewObject("Owner");
    Color color = Color::Black();
    Vector2 point(0.0f, 4.0f);
    Tweens::To(
        *owner, [&] { return color; }, [&](Color pValue) { color = pValue; }, Color{1.0f, 0.5f, 0.25f, 0.0f},
        0.4f)
        .SetEase(Ease::Linear);
    Tweens::To(
        *owner, [&] { return point; }, [&](Vector2 pValue) { point = pValue; }, Vector2(2.0f, 0.0f), 0.4f)
        .SetEase(Ease::Linear);
    StepFrames(2);
    EXPECT_NEAR(color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(color.g, 0.25f, 1e-5f);
    EXPECT_NEAR(color.b, 0.125f, 1e-5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(point.x, 1.0f, 1e-5f);
    EXPECT_NEAR(point.y, 2.0f, 1e-5f);
    StepFrames(2);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(color, (Color{1.0f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(point, Vector2(2.0f, 0.0f));
}

} // namespace
