// XAdaptor: which devices count as tall-notch phones, and the top edge moving down only on them.

#include "ui/effects/XAdaptor.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/RectTransform.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace game;

namespace
{

// One row of the rule table: a device model, a screen size in pixels and the expected verdict.
struct NotchCase
{
    const char* mModel;
    Vector2 mScreen;
    bool mNotch;
};

// The two screens lie on opposite sides of the aspect rule: 2436 / 1125 is about 2.165, 1920 /
// 1080 about 1.778. A row that contradicts its screen's aspect therefore proves that the name
// decided.
const Vector2 kTall{1125, 2436};  // 812:375
const Vector2 kPlain{1080, 1920}; // 16:9

TEST(XAdaptorRuleTest, KnownModelsDecideByNameAndOthersByTheAspect)
{
    // A name settles the matter only when both numbers after "iPhone" can be read and the pair is
    // a known one. "iPhone12,x" and "iPhone11," lack a usable second number, so they go by the
    // screen.
    const NotchCase cases[] = {
        // Named notch phones, whatever the screen.
        {"iPhone10,3", kPlain, true},
        {"iPhone10,6", kPlain, true},
        {"iPhone11,2", kPlain, true},
        {"iPhone12,1", kPlain, true},
        {"iPhone12,5", kPlain, true},
        {"iPhone13,4", kPlain, true},
        {"iPhone14,7", kPlain, true},
        // The second SE has no notch, even on a tall screen.
        {"iPhone12,8", kTall, false},
        {"iPhone12,8", kPlain, false},
        // Models the names do not settle fall through to the aspect.
        {"iPhone10,1", kPlain, false},
        {"iPhone10,1", kTall, true},
        {"iPhone10,4", kTall, true},
        {"iPhone10,5", kPlain, false},
        {"iPhone9,1", kPlain, false},
        {"iPhone9,1", kTall, true},
        {"iPhone", kPlain, false},
        {"iPhone", kTall, true},
        {"iPhone12", kPlain, false},
        {"iPhoneX", kPlain, false},
        {"iPhone12,x", kPlain, false},
        {"iPhone,3", kPlain, false},
        {"iPhone11,", kPlain, false},
        // Only the first two pieces count.
        {"iPhone11,2,9", kPlain, true},
        // Not a phone of that maker: the aspect alone.
        {"Desktop", kPlain, false},
        {"Desktop", kTall, true},
        {"Headless", {375, 812}, true},
        {"Pixel 7", {1080, 2400}, false},
        {"", kTall, true},
        // The tolerance is 0.01 either way.
        {"Desktop", {1000, 2174.3333f}, true},
        {"Desktop", {1000, 2156.3333f}, true},
        {"Desktop", {1000, 2176.0f}, false},
        {"Desktop", {1000, 2154.0f}, false},
        // No screen width: no aspect.
        {"Desktop", {0, 2436}, false},
    };
    for (const NotchCase& c : cases)
    {
        // Names the failing row, since all rows share one assertion.
        SCOPED_TRACE(std::string(c.mModel) + " " + std::to_string(c.mScreen.x) + "x" +
                     std::to_string(c.mScreen.y));
        // The aspect is height over width, compared with 812 / 375, about 2.1653. 2174.3333 / 1000
        // is 0.009 above and passes, while 2176 / 1000 is about 0.0107 above and fails. A zero
        // width gives false and not a division result.
        EXPECT_EQ(XAdaptor::IsNotchPhone(c.mModel, c.mScreen), c.mNotch);
    }
}

// The adaptor reads the device when it first becomes active, so the tests set the model, and the
// screen where it matters, before calling MakeBar().
class XAdaptorTest : public testing_support::HeadlessFixture
{
protected:
    /// A top bar stretched across the screen's top, activated with an XAdaptor on it.
    RectTransform& MakeBar(float pOffsetY = 65.0f)
    {
        GameObject* go = NewObject("TopBar");
        go->SetActive(false);
        auto* rect = go->AddComponent<RectTransform>();
        // Both vertical anchors sit on the parent's top edge, so the offsets count from there: the
        // bar runs from 0 down to -200. The uneven side offsets, 12 and -20, would reveal a mix-up
        // of the sides.
        rect->mAnchorMin = {0.0f, 1.0f};
        rect->mAnchorMax = {1.0f, 1.0f};
        rect->mPivot = {0.5f, 1.0f};
        rect->SetOffsetMin({12.0f, -200.0f});
        rect->SetOffsetMax({-20.0f, 0.0f});
        // OffsetY must be set while the object is inactive, because activation applies it.
        go->AddComponent<XAdaptor>()->OffsetY = pOffsetY;
        go->SetActive(true);
        return *rect;
    }
};

TEST_F(XAdaptorTest, IsIphoneXReadsTheDeviceModelAndTheScreen)
{
    GetEngine().SetScreenSize(kPlain);
    EXPECT_FALSE(XAdaptor::IsIphoneX());
    Device().SetModel("iPhone10,3");
    EXPECT_TRUE(XAdaptor::IsIphoneX());
    // On a tall screen the aspect alone would say yes, so the false below comes from the model
    // name.
    Device().SetModel("iPhone12,8");
    GetEngine().SetScreenSize(kTall);
    EXPECT_FALSE(XAdaptor::IsIphoneX());
    Device().SetModel("Headless");
    EXPECT_TRUE(XAdaptor::IsIphoneX());
}

TEST_F(XAdaptorTest, OnANotchPhoneTheTopEdgeMovesDownAndTheRestStays)
{
    Device().SetModel("iPhone11,2");
    GetEngine().SetScreenSize(kPlain);
    for (const float offset : {65.0f, 88.0f})
    {
        SCOPED_TRACE(offset);
        RectTransform& rect = MakeBar(offset);
        // Only the top edge moves, so the bar shrinks and does not slide: with 65 its height goes
        // from 200 to 135, with 88 to 112.
        EXPECT_FLOAT_EQ(rect.OffsetMax().y, -offset);
        EXPECT_FLOAT_EQ(rect.OffsetMax().x, -20.0f);
        EXPECT_FLOAT_EQ(rect.OffsetMin().x, 12.0f);
        EXPECT_FLOAT_EQ(rect.OffsetMin().y, -200.0f);
        // The test never assigns mRect; the adaptor finds the rectangle on its own object.
        EXPECT_EQ(rect.GetComponent<XAdaptor>()->mRect.Get(), &rect);
    }
}

TEST_F(XAdaptorTest, ElsewhereNothingMoves)
{
    // This model is not settled by name, so the 16:9 screen decides that the bar stays put.
    Device().SetModel("iPhone10,1");
    GetEngine().SetScreenSize(kPlain);
    RectTransform& rect = MakeBar();
    EXPECT_FLOAT_EQ(rect.OffsetMax().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -20.0f);
}

TEST_F(XAdaptorTest, TheOffsetIsAppliedOnceWhenFirstActive)
{
    Device().SetModel("iPhone10,3");
    RectTransform& rect = MakeBar();
    // Shifting on each activation would leave the edge at -130 after this second one.
    rect.GetGameObject().SetActive(false);
    rect.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(rect.OffsetMax().y, -65.0f) << "not moved twice";
}

TEST_F(XAdaptorTest, WithoutARectangleItDoesNothing)
{
    Device().SetModel("iPhone10,3");
    // This object gets no RectTransform, so the adaptor's handle stays empty although the model is
    // a notch phone. The offset keeps its default of 65.
    GameObject* go = NewObject("Plain");
    auto* adaptor = go->AddComponent<XAdaptor>();
    StepFrames(1);
    EXPECT_FALSE(adaptor->mRect);
    EXPECT_FLOAT_EQ(adaptor->OffsetY, 65.0f);
}

} // namespace
