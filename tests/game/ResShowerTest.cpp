// The coin display: the stepped count of a fly-in, the flying coins, the change label, the icon punch and
// the short-of-coins shake.

#include "game/coins/ResShower.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Tests the coin display on a small hierarchy built by hand: a camera, a canvas and, under the
// display, an icon, a number, a change label and an inactive coin template. SetUp hands these to
// the display; each test then calls it, steps the engine and reads texts, positions, colours and
// scales back from the same objects. Flying coins are found as children of the icon. Expected
// times rest on frames of 1/60 s, and several tests ask the tween system whether anything is still
// running.
class ResShowerTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        GameObject* cameraObject = NewObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -20});
        mCamera = cameraObject->AddComponent<Camera>();

        GameObject* root = NewObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* showerObject = GameObject::Create("ResShower", root->GetTransform());
        showerObject->AddComponent<RectTransform>()->mSizeDelta = {400, 100};
        mShower = showerObject->AddComponent<ResShower>();

        mIcon = Child(*showerObject, "ImgCoin")->AddComponent<RectTransform>();
        mIcon->mSizeDelta = {64, 64};
        mNumber = AddText(*showerObject, "TxtCoin");
        mNumber->mText = "100";
        mLabel = AddText(*showerObject, "TxtChange");

        GameObject* tpl = Child(*showerObject, "TplCoin");
        tpl->AddComponent<RectTransform>()->mSizeDelta = {40, 40};
        tpl->AddComponent<Image>();
        // The template itself stays hidden; the burst test checks that the coins made from it are
        // active.
        tpl->SetActive(false);

        mShower->mTplCurrency = Handle<GameObject>(tpl);
        mShower->mRctCurrencyIcon = Handle<RectTransform>(mIcon);
        mShower->mTxtCurrency = Handle<Text>(mNumber);
        mShower->mTxtCurrencyChange = Handle<Text>(mLabel);
        mShower->SetCamera(mCamera, nullptr);
    }

    static GameObject* Child(GameObject& pParent, const char* pName)
    {
        return GameObject::Create(pName, pParent.GetTransform());
    }
    static Text* AddText(GameObject& pParent, const char* pName)
    {
        GameObject* object = Child(pParent, pName);
        object->AddComponent<RectTransform>()->mAnchoredPosition = ResShower::kLabelRest;
        return object->AddComponent<Text>();
    }

    /// Runs pSeconds and records every change of the number with the time it showed.
    std::vector<std::pair<std::string, double>> WatchNumber(double pSeconds)
    {
        std::vector<std::pair<std::string, double>> changes;
        std::string last = mNumber->mText;
        const long frames = RoundedFrames(pSeconds);
        // Steps one frame at a time, since a longer step could merge two changes that are only
        // 0.05 s (three frames) apart. Counting starts at 1, so a change seen after the 60th frame
        // is recorded as 1.0 s.
        for (long i = 1; i <= frames; ++i)
        {
            StepFrames(1);
            if (mNumber->mText != last)
            {
                last = mNumber->mText;
                changes.emplace_back(last, static_cast<double>(i) / 60.0);
            }
        }
        return changes;
    }

    /// The flying coins now under the icon.
    std::vector<RectTransform*> Coins() const
    {
        std::vector<RectTransform*> out;
        for (Transform* child : mIcon->GetTransform().Children())
        {
            // A landed coin that is marked for destruction may still be listed as a child, so it
            // is not counted.
            if (!child->GetGameObject().IsDestroyPending())
            {
                out.push_back(child->GetGameObject().GetComponent<RectTransform>());
            }
        }
        return out;
    }

    Camera* mCamera = nullptr;
    ResShower* mShower = nullptr;
    RectTransform* mIcon = nullptr;
    Text* mNumber = nullptr;
    Text* mLabel = nullptr;
};

TEST_F(ResShowerTest, AFlyInCountsUpInStepsAfterAOneSecondWait)
{
    struct Case
    {
        const char* mName;
        int mSprites;
        int mCoins;
        int mFinal;
        std::vector<std::string> mShown;
    };
    // Each landing adds the coins divided by the sprites, rounded down but at least 1, and the
    // last one shows the final count. 23 / 5 gives steps of 4: 104, 108, 112, 116, then 123
    // instead of 120. 3 / 10 would give 0, so the step is 1 and the number runs past 103 up to 109
    // before the last landing sets it to 103.
    const std::vector<Case> cases = {
        {"5 sprites for 23 coins", 5, 23, 123, {"104", "108", "112", "116", "123"}},
        {"more sprites than coins",
         10,
         3,
         103,
         {"101", "102", "103", "104", "105", "106", "107", "108", "109", "103"}},
        {"no sprites", 0, 23, 123, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Counting starts from the number on show, and the case before may have left its own final
        // count there.
        mNumber->mText = "100";
        mShower->FlyCoins({0, 0, 0}, c.mSprites, c.mCoins, c.mFinal);
        EXPECT_EQ(mShower->mFinalCount, c.mFinal);
        // Three seconds outlast the longest case, whose tenth and last change comes at 1.0 + 9 *
        // 0.05 = 1.45 s.
        const auto changes = WatchNumber(3.0);
        ASSERT_EQ(changes.size(), c.mShown.size());
        for (std::size_t i = 0; i < changes.size(); ++i)
        {
            EXPECT_EQ(changes[i].first, c.mShown[i]);
            // The tolerance is half a frame, so each change must fall on its exact frame: change 4
            // is due at 1.2 s, which is frame 72.
            EXPECT_NEAR(changes[i].second, 1.0 + 0.05 * static_cast<double>(i), 0.5 / 60.0) << i;
        }
        // Without sprites nothing lands, so the text stays at 100 although mFinalCount already
        // holds 123.
        EXPECT_EQ(mNumber->mText, c.mSprites == 0 ? "100" : std::to_string(c.mFinal));
    }
}

TEST_F(ResShowerTest, CoinsBurstFromTheWorldPointAndLandInTheIconOneAfterAnother)
{
    const Vector3 world{3, 2, 0};
    const Vector2 start = ResShower::GetLocalPosInRect(world, *mIcon, mCamera, nullptr);
    // If the start were the icon's own centre, the position checks below could not tell a mapped
    // point from a default of zero.
    EXPECT_NE(start, Vector2(0.0f));
    mShower->FlyCoins(world, 3, 30, 130);
    std::vector<RectTransform*> coins = Coins();
    ASSERT_EQ(coins.size(), 3u);
    for (RectTransform* coin : coins)
    {
        EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
        EXPECT_EQ(coin->mAnchoredPosition, start);
        EXPECT_EQ(coin->GetTransform().LocalScale(), Vector3(1.0f));
    }
    StepSeconds(0.25);
    for (RectTransform* coin : coins)
    {
        EXPECT_GT(coin->mAnchoredPosition.y, start.y) << "the jump goes up first";
    }
    StepSeconds(0.25);
    for (RectTransform* coin : coins)
    {
        // Half a second in, every coin must lie within 150 units to either side of the start and
        // 80 to 120 units below it. Only the range is checked, not an exact place for each coin.
        const Vector2 offset = coin->mAnchoredPosition - start;
        EXPECT_GE(offset.x, -150.0f);
        EXPECT_LE(offset.x, 150.0f);
        EXPECT_GE(offset.y, -120.0f);
        EXPECT_LE(offset.y, -80.0f);
    }
    // Landings at 1.0, 1.05 and 1.1 s.
    const int expectedLeft[] = {3, 2, 1, 0};
    // The first sample is just before the first landing, and each later one is 0.01 s after a
    // landing.
    const double times[] = {0.99, 1.01, 1.06, 1.11};
    double now = 0.5;
    for (int i = 0; i < 4; ++i)
    {
        StepSeconds(times[i] - now);
        now = times[i];
        EXPECT_EQ(static_cast<int>(Coins().size()), expectedLeft[i]) << "at " << now << " s";
    }
}

TEST_F(ResShowerTest, TheChangeLabelDropsStaysAndRisesWithItsSignAndColour)
{
    struct Case
    {
        int mChange;
        const char* mText;
        Color mColor;
    };
    // Zero is the edge case: it gets a plus sign like a gain but the colour of a loss.
    const Case cases[] = {{25, "+25", ResShower::kGainColor},
                          {0, "+0", ResShower::kLossColor},
                          {-5, "-5", ResShower::kLossColor}};
    RectTransform& rect = *mLabel->GetRectTransform();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        // Moved away from the rest position on purpose, so that the check below shows
        // PopCoinChange putting it back.
        rect.mAnchoredPosition = {0, 50};
        mShower->PopCoinChange(c.mChange);
        EXPECT_EQ(mLabel->mText, c.mText);
        // The channels are compared one by one because the label's alpha is already 0 for the
        // fade-in, so the whole colours need not be equal.
        EXPECT_EQ(mLabel->mColor.r, c.mColor.r);
        EXPECT_EQ(mLabel->mColor.g, c.mColor.g);
        EXPECT_FLOAT_EQ(mLabel->Alpha(), 0.0f);
        EXPECT_EQ(rect.mAnchoredPosition, ResShower::kLabelRest);
        // The timeline is 0.3 s to drop to -100 and fade in, a stay that lasts at least until 1.1
        // s, and a rise to 0 with a fade-out that is over at 1.4 s.
        StepSeconds(0.3);
        EXPECT_NEAR(rect.mAnchoredPosition.y, -100.0f, 1e-3f);
        EXPECT_NEAR(mLabel->Alpha(), 1.0f, 1e-5f);
        StepSeconds(0.8);
        EXPECT_NEAR(rect.mAnchoredPosition.y, -100.0f, 1e-3f);
        EXPECT_NEAR(mLabel->Alpha(), 1.0f, 1e-5f);
        StepSeconds(0.3);
        EXPECT_NEAR(rect.mAnchoredPosition.y, 0.0f, 1e-3f);
        EXPECT_NEAR(mLabel->Alpha(), 0.0f, 1e-5f);
        // No tween may be left over, or it would go on moving the label during the next case.
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(ResShowerTest, ASecondChangeLabelRestartsBothAnimations)
{
    RectTransform& rect = *mLabel->GetRectTransform();
    mShower->PopCoinChange(10);
    StepSeconds(1.2); // on the way back up
    mShower->PopCoinChange(-3);
    EXPECT_EQ(mLabel->mText, "-3");
    EXPECT_FLOAT_EQ(mLabel->Alpha(), 0.0f);
    EXPECT_EQ(rect.mAnchoredPosition, ResShower::kLabelRest);
    // If the first pair were not stopped, its rise and fade-out would work against the new drop
    // and fade-in on the same label.
    EXPECT_EQ(Tweens::ActiveCount(), 2) << "only the new movement and fade run";
    StepSeconds(0.3);
    EXPECT_NEAR(rect.mAnchoredPosition.y, -100.0f, 1e-3f);
    EXPECT_NEAR(mLabel->Alpha(), 1.0f, 1e-5f);
    // 0.3 + 1.1 = 1.4 s, the full length again, counted from the second call.
    StepSeconds(1.1);
    EXPECT_NEAR(mLabel->Alpha(), 0.0f, 1e-5f);
}

TEST_F(ResShowerTest, APunchSwellsTheIconAndLeavesItAtScaleOne)
{
    // Starts at half size to show that a punch first sets the scale back to 1. Otherwise a punch
    // that interrupts another would swing around whatever size it found.
    mIcon->GetTransform().SetLocalScale(Vector3(0.5f));
    mShower->PunchIcon(*mIcon);
    EXPECT_EQ(mIcon->GetTransform().LocalScale(), Vector3(1.0f));
    float largest = 1.0f;
    float smallest = 1.0f;
    // 18 frames are 0.3 s, by which time the punch must be over: the scale is exactly 1 again and
    // no tween is active.
    for (int i = 0; i < 18; ++i)
    {
        StepFrames(1);
        largest = std::max(largest, mIcon->GetTransform().LocalScale().x);
        smallest = std::min(smallest, mIcon->GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.8f) << "a punch of 1.2 swells it to about twice its size";
    EXPECT_LT(smallest, 1.0f) << "and it swings back past its size";
    EXPECT_EQ(mIcon->GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ResShowerTest, ShortOfCoinsTheNumberShakesRedThenRestsWhite)
{
    RectTransform& rect = *mNumber->GetRectTransform();
    rect.mAnchoredPosition = {0, 40};
    mShower->ShowNotEnoughCoin();
    EXPECT_EQ(mNumber->mColor, ResShower::kLossColor);
    EXPECT_EQ(rect.mAnchoredPosition, ResShower::kLabelRest);
    float highest = 0.0f;
    // 29 frames stop one short of 0.5 s, so the number must still be red. The 30th frame, stepped
    // after the loop, ends the shake and restores both colour and position.
    for (int i = 0; i < 29; ++i)
    {
        StepFrames(1);
        // The shake is vertical only, so x may not move in any frame.
        EXPECT_FLOAT_EQ(rect.mAnchoredPosition.x, ResShower::kLabelRest.x);
        highest = std::max(highest, rect.mAnchoredPosition.y);
    }
    EXPECT_GT(highest, 10.0f);
    EXPECT_EQ(mNumber->mColor, ResShower::kLossColor);
    StepFrames(1);
    EXPECT_EQ(mNumber->mColor, Color::White());
    EXPECT_EQ(rect.mAnchoredPosition, ResShower::kLabelRest);
}

TEST_F(ResShowerTest, TheNumberIsReadBackAndSetDirectly)
{
    // RefreshCoins adds to the number it reads from the text: 41 + 2 = 43. An empty text counts as
    // 0, so adding 5 gives 5. RefreshCoinsWithoutAni ignores the text and writes mFinalCount.
    mNumber->mText = "41";
    mShower->RefreshCoins(2);
    EXPECT_EQ(mNumber->mText, "43");
    mNumber->mText = "";
    mShower->RefreshCoins(5);
    EXPECT_EQ(mNumber->mText, "5");
    mShower->mFinalCount = 900;
    mShower->RefreshCoinsWithoutAni();
    EXPECT_EQ(mNumber->mText, "900");
}

TEST_F(ResShowerTest, AWorldPointMapsIntoTheRectThroughTheScreen)
{
    const Vector3 world{2, -1, 0};
    // The expected value is built from the two separate conversions, world to screen and then
    // screen to rect, which the helper has to match exactly.
    const Vector3 screen = mCamera->WorldToScreenPoint(world);
    const Vector2 local = ResShower::GetLocalPosInRect(world, *mIcon, mCamera, nullptr);
    EXPECT_EQ(local, mIcon->ScreenToLocalPoint({screen.x, screen.y}));
    EXPECT_NEAR(ResShower::GetLocalPosInRect({0, 0, 0}, *mIcon, mCamera, nullptr).x, 0.0f, 1e-3f)
        << "the screen centre is the centre of a centred rect";

    // Under a world-space canvas without any camera the conversion fails.
    mIcon->GetGameObject()
        .GetTransform()
        .Parent()
        ->Parent()
        ->GetGameObject()
        .GetComponent<Canvas>()
        ->mRenderMode = Canvas::RenderMode::WorldSpace;
    // The scene's main camera goes as well, so that passing nullptr really leaves no camera to
    // convert with.
    Object::DestroyImmediate(&mCamera->GetGameObject());
    // A failed conversion gives the zero vector, which is also the result for a point at the
    // rect's centre.
    EXPECT_EQ(ResShower::GetLocalPosInRect(world, *mIcon, nullptr, nullptr), Vector2(0.0f));
}

} // namespace
