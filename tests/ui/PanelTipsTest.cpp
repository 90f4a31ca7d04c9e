/*
 * Drives a tip from UIManager::ShowTip until its panel closes, checking height, alpha and open
 * state where each phase ends. SetUp builds the manager, panel and text by hand instead of loading
 * a scene. Time moves only when a test steps frames.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/tween/Tween.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Text.h"
#include "ui/PanelTips.h"
#include "ui/UIManager.h"

using namespace engine;
using namespace game;

namespace
{

class PanelTipsTest : public testing_support::HeadlessFixture
{
protected:
    // At 0.1 s a frame the phases of 0.5, 1 and 0.5 s end on whole frames: 5, 15 and 20.
    PanelTipsTest() : HeadlessFixture(testing_support::TestEngineOptions{.mStep = 0.1f}) {}

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        GameObject* root = NewObject("UIRoot");
        root->AddComponent<Canvas>();
        mManager = root->AddComponent<UIManager>();
        GameObject* panelObject = GameObject::Create("PanelTips", root->GetTransform());
        panelObject->SetActive(false);
        mTips = panelObject->AddComponent<PanelTips>();
        GameObject* textObject = GameObject::Create("TxtTips", panelObject->GetTransform());
        // A height other than zero, so the tests can see ShowTip put the text back to local y 0.
        textObject->GetTransform().SetLocalPosition({0, 35, 0});
        mText = textObject->AddComponent<Text>();
        mTips->mTxtTips = Handle<Text>(mText);
    }

    UIManager* mManager = nullptr;
    PanelTips* mTips = nullptr;
    Text* mText = nullptr;
};

TEST_F(PanelTipsTest, TipRisesFadesAndClosesItsPanel)
{
    mManager->ShowTip("AdsNotReady");
    EXPECT_TRUE(mTips->IsOpened());
    EXPECT_EQ(mText->mText, "AdsNotReady");
    EXPECT_FLOAT_EQ(mText->Alpha(), 0.0f);
    // Taken after ShowTip has moved the text to its start; both move values are measured from this
    // height, not from each other.
    const float y0 = mText->GetTransform().Position().y;
    EXPECT_FLOAT_EQ(mText->GetTransform().LocalPosition().y, 0.0f);

    StepFrames(5); // 0.5 s: first movement and fade-in done
    EXPECT_NEAR(mText->GetTransform().Position().y, y0 + mTips->mMoveVal1, 1e-3f);
    EXPECT_NEAR(mText->Alpha(), 1.0f, 1e-5f);
    StepFrames(10); // the 1 s wait
    EXPECT_NEAR(mText->GetTransform().Position().y, y0 + mTips->mMoveVal1, 1e-3f);
    EXPECT_TRUE(mTips->IsOpened());
    StepFrames(5); // second movement and fade-out
    EXPECT_NEAR(mText->GetTransform().Position().y, y0 + mTips->mMoveVal2, 1e-3f);
    EXPECT_NEAR(mText->Alpha(), 0.0f, 1e-5f);
    EXPECT_FALSE(mTips->IsOpened());
}

TEST_F(PanelTipsTest, ASecondTipRestartsTheAnimation)
{
    mManager->ShowTip("first");
    // Frame 12 is in the first tip's wait. That tip would close the panel at frame 20; the second
    // one does at 12 + 20 = 32.
    StepFrames(12);
    mManager->ShowTip("second");
    // One tween left means the first animation was stopped, not left to run beside the new one.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_FLOAT_EQ(mText->GetTransform().LocalPosition().y, 0.0f);
    StepFrames(19);
    EXPECT_TRUE(mTips->IsOpened()); // the first tip's end no longer closes it
    StepFrames(1);
    EXPECT_FALSE(mTips->IsOpened());
    EXPECT_EQ(mText->mText, "second");
}

TEST_F(PanelTipsTest, WithoutTextItLogsAndDoesNothing)
{
    mTips->mTxtTips.Reset();
    mManager->ShowTip("x");
    EXPECT_TRUE(Logs().Contains("Target is invalid."));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
