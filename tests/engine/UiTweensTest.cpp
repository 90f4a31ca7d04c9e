/*
 * Runs the tween shortcuts on an Image, a CanvasGroup and a RectTransform that share one
 * GameObject, stepping frames by hand to read their values on the way and at the end. SetUp builds
 * that element before each test and gives the image a known colour to start from. The tests check
 * the end values, a fill that aims past its range, and tweens whose element is destroyed under
 * them.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiKitRegistration.h"
#include "engine/uikit/UiTweens.h"

#include <algorithm>

using namespace engine;

namespace
{

class UiTweensTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
        mObject = NewObject("Element");
        mImage = mObject->AddComponent<Image>();
        // Red, green and blue all differ and alpha is full, so a fade that touched another channel
        // would show in the final colour check.
        mImage->mColor = {0.2f, 0.4f, 0.6f, 1.0f};
        mGroup = mObject->AddComponent<CanvasGroup>();
        mRect = mObject->AddComponent<RectTransform>();
    }

    GameObject* mObject = nullptr;
    Image* mImage = nullptr;
    CanvasGroup* mGroup = nullptr;
    RectTransform* mRect = nullptr;
};

TEST_F(UiTweensTest, ShortcutsReachTheirEndValues)
{
    // 0.5 s at 1/60 s per frame: done after 30 frames; half way the value is between.
    TweenHandle fade = UiTweens::Fade(*mImage, 0.0f, 0.5f).SetEase(Ease::Linear);
    TweenHandle group = UiTweens::Fade(*mGroup, 0.25f, 0.5f).SetEase(Ease::Linear);
    TweenHandle move = UiTweens::AnchorPos(*mRect, {100, -50}, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_GT(mImage->Alpha(), 0.0f);
    EXPECT_LT(mImage->Alpha(), 1.0f);
    EXPECT_GT(mGroup->mAlpha, 0.25f);
    EXPECT_LT(mGroup->mAlpha, 1.0f);
    EXPECT_GT(mRect->mAnchoredPosition.x, 0.0f);
    EXPECT_LT(mRect->mAnchoredPosition.x, 100.0f);
    // 35 frames in all, five more than the 30 needed, so rounding in the summed frame time cannot
    // leave a tween one frame short.
    StepFrames(20);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(group.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(mImage->mColor, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_FLOAT_EQ(mGroup->mAlpha, 0.25f);
    EXPECT_EQ(mRect->mAnchoredPosition, Vector2(100, -50));
}

TEST_F(UiTweensTest, ColourAndFillTweens)
{
    UiTweens::Color(*mImage, Color{1.0f, 0.0f, 0.0f, 0.5f}, 0.2f);
    mImage->SetFillAmount(0.0f);
    // The target 1.5 lies outside the fill range and OutBack runs past its target before settling,
    // so the fill has to be capped at 1 in each frame, not just at the end.
    UiTweens::FillAmount(*mImage, 1.5f, 0.2f).SetEase(Ease::OutBack);
    float highest = 0.0f;
    // 20 frames are a third of a second, enough for both 0.2 s tweens, which need 12.
    for (int frame = 0; frame < 20; ++frame)
    {
        StepFrames(1);
        highest = std::max(highest, mImage->FillAmount());
        EXPECT_LE(mImage->FillAmount(), 1.0f);
    }
    EXPECT_EQ(mImage->mColor, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(mImage->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST_F(UiTweensTest, TweensStopWhenTheElementIsDestroyed)
{
    // One second is 60 frames, so both tweens are still under way when the element is destroyed
    // after 5.
    TweenHandle fade = UiTweens::Fade(*mImage, 0.0f, 1.0f);
    TweenHandle move = UiTweens::AnchorPos(*mRect, {10, 10}, 1.0f);
    StepFrames(5);
    Object::Destroy(mObject);
    StepFrames(5);
    // From here on only the handles and the global count are read; the component pointers belong
    // to the destroyed object.
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
