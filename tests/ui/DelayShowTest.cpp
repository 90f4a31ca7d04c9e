// DelayShow: the object starts hidden, shows after the delay, and a new delay restarts the wait.

#include "ui/effects/DelayShow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

class DelayShowTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        GameObject* holder = NewObject("SkipHolder");
        // The holder is off while it is put together, so Awake does not run before mGoShow names
        // its target.
        holder->SetActive(false);
        mTarget = GameObject::Create("BtnSkip", holder->GetTransform());
        mDelayShow = holder->AddComponent<DelayShow>();
        mDelayShow->mGoShow = Handle<GameObject>(mTarget);
        holder->SetActive(true); // first activation: Awake hides the target
    }

    bool Shown() const { return mTarget->ActiveSelf(); }

    GameObject* mTarget = nullptr;
    DelayShow* mDelayShow = nullptr;
};

TEST_F(DelayShowTest, TheTargetIsHiddenWhenTheHolderFirstBecomesActive)
{
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(mDelayShow->IsPending());
}

// A wait ends in the frame that completes it: 1.5 s is 90 frames, so the target is hidden for 89
// and shows in the 90th. With 0 or -1 it shows inside SetDelay, before any frame runs.
TEST_F(DelayShowTest, ADelayRevealsAfterItsTimeAndZeroOrLessAtOnce)
{
    struct Case
    {
        float mDelay;
        long mHiddenFrames; // frames during which the target stays hidden
    };
    for (const Case& c : {Case{1.5f, 89}, Case{0.5f, 29}, Case{0.0f, 0}, Case{-1.0f, 0}})
    {
        SCOPED_TRACE(c.mDelay);
        // The case before left the target shown, so each one starts by hiding it.
        mDelayShow->Hide();
        mDelayShow->SetDelay(c.mDelay);
        EXPECT_EQ(Shown(), c.mHiddenFrames == 0);
        if (c.mHiddenFrames > 0)
        {
            StepFrames(c.mHiddenFrames);
            EXPECT_FALSE(Shown());
            StepFrames(1);
            EXPECT_TRUE(Shown());
        }
        EXPECT_FALSE(mDelayShow->IsPending());
    }
}

// The second wait starts at 1.0 s and ends at 2.5 s, so the target is still hidden at 2.45 s and
// shown at 2.55 s.
TEST_F(DelayShowTest, ASecondDelayWhileOneIsPendingRestartsTheWait)
{
    mDelayShow->SetDelay(1.5f);
    StepSeconds(1.0);
    mDelayShow->SetDelay(1.5f);
    StepSeconds(1.0);
    EXPECT_FALSE(Shown()) << "the first wait would have ended here";
    StepSeconds(0.45);
    EXPECT_FALSE(Shown());
    StepSeconds(0.1);
    EXPECT_TRUE(Shown());
}

TEST_F(DelayShowTest, HideAndShowCancelAPendingReveal)
{
    mDelayShow->SetDelay(1.0f);
    StepSeconds(0.5);
    mDelayShow->Hide();
    StepSeconds(1.0);
    EXPECT_FALSE(Shown());

    mDelayShow->SetDelay(1.0f);
    mDelayShow->Show();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(mDelayShow->IsPending());
    // Hidden by hand, so that a reveal left over from SetDelay would show up below.
    mTarget->SetActive(false);
    StepSeconds(1.5);
    EXPECT_FALSE(Shown()) << "the cancelled reveal never comes";
}

TEST_F(DelayShowTest, AScaledWaitHoldsWhileTheTimeScaleIsZeroAndEndsWithItsComponent)
{
    mDelayShow->SetDelay(1.0f);
    Time::SetTimeScale(0.0f);
    StepSeconds(3.0);
    EXPECT_FALSE(Shown());
    Time::SetTimeScale(1.0f);
    // The 3 s at scale zero count for nothing: the whole second is still to run, and 1.05 s leaves
    // three frames to spare.
    StepSeconds(1.05);
    EXPECT_TRUE(Shown());

    mTarget->SetActive(false);
    mDelayShow->SetDelay(1.0f);
    // Only the component goes; the target stays, so Shown() can still be read and a leftover
    // reveal would be seen.
    Object::Destroy(mDelayShow);
    StepSeconds(1.5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(DelayShowTest, WithoutATargetItLogsAndDoesNothing)
{
    mDelayShow->mGoShow.Reset();
    mDelayShow->SetDelay(0.0f);
    EXPECT_TRUE(Logs().Contains("Target is invalid."));
}

} // namespace
