// The drawn path as the player sees it: a ring around the fort the path would end on, pulsing, gone when
// the pointer leaves it or lets go; and path dots that swell and ebb a little apart, a wave along the path.

#include "battle/control/PathView.h"
#include "battle/control/Finger.h"
#include "battle/control/PointDelect.h"
#include "battle/forts/FortBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "tests/battle/control/FingerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using controltest::FingerFixture;

namespace
{

constexpr Vector2 kA{0.0f, 0.0f};    // the player's fort
constexpr Vector2 kB{0.0f, 6.0f};    // an enemy fort
constexpr Vector2 kOpen{4.0f, 3.0f}; // open board

class PathViewTest : public FingerFixture
{
protected:
    PathViewTest()
    {
        std::ifstream shipped(std::string(testing_support::kShippedAssets) +
                              "/Resources/Prefabs/Points/TargetRing.json");
        std::stringstream text;
        text << shipped.rdbuf();
        Files().Add("Resources/Prefabs/Points/TargetRing.json", text.str());
    }

    /// Build, with the shipped ring's view beside the finger.
    PathView& BuildWithView()
    {
        Build();
        PathView* view = mFinger->GetGameObject().AddComponent<PathView>();
        view->mRing = Resources::Load<GameObject>("Prefabs/Points/TargetRing");
        EXPECT_TRUE(view->mRing);
        return *view;
    }

    static bool RingShown(const PathView& pView)
    {
        return pView.Ring() != nullptr && pView.Ring()->ActiveSelf();
    }
};

} // namespace

TEST_F(PathViewTest, ARingLiesAroundTheTargetUnderThePointerAndPulsesUntilThePointerLeavesOrLetsGo)
{
    PressAt(1, kA);
    MoveAlong(2, 20, kA, kB);
    MoveTo(21, kB);
    // Held over the target until frame 60, then off it over open board, back, and released there.
    for (long frame = 22; frame <= 60; ++frame)
    {
        MoveTo(frame, kB);
    }
    MoveAlong(61, 70, kB, kOpen);
    MoveAlong(71, 80, kOpen, kB);
    ReleaseAt(81, kB);
    const PathView& view = BuildWithView();
    Fort(FortCamp::Blue, 10, kA);
    FortBase& b = Fort(FortCamp::Red, 10, kB);

    StepTo(5);
    EXPECT_FALSE(RingShown(view)) << "no ring while the pointer is over the start fort or open board";
    StepTo(22);
    ASSERT_TRUE(RingShown(view));
    EXPECT_EQ(view.Ring()->GetTransform().Position(), b.GetTransform().Position());
    float smallest = 10.0f;
    float largest = 0.0f;
    for (long frame = 23; frame <= 60; ++frame)
    {
        StepTo(frame);
        smallest = std::min(smallest, view.Ring()->GetTransform().LocalScale().x);
        largest = std::max(largest, view.Ring()->GetTransform().LocalScale().x);
    }
    EXPECT_LT(smallest, 0.95f) << "the ring pulses";
    EXPECT_GT(largest, 1.05f);
    StepTo(70);
    EXPECT_FALSE(RingShown(view)) << "off the fort, no ring";
    StepTo(80);
    EXPECT_TRUE(RingShown(view));
    StepTo(81);
    EXPECT_FALSE(RingShown(view)) << "released: the path has snapped to the fort";
}

TEST_F(PathViewTest, PathDotsSwellAndEbbALittleApart)
{
    PressAt(1, kA);
    MoveAlong(2, 40, kA, kOpen);
    Build();
    Fort(FortCamp::Blue, 10, kA);
    StepTo(30);
    std::vector<PointDelect*> dots = Dots();
    ASSERT_GE(dots.size(), 4u);
    std::vector<float> scales;
    for (const PointDelect* dot : dots)
    {
        scales.push_back(dot->GetTransform().LocalScale().x);
    }
    const auto [low, high] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_GT(*high - *low, 0.05f) << "dots laid at other times are at other points of the beat";
    EXPECT_GE(*low, 1.0f - PointDelect::kPulseSpread - 1e-4f);
    EXPECT_LE(*high, 1.0f + PointDelect::kPulseSpread + 1e-4f);
    // One dot over a beat.
    const Transform& first = dots.front()->GetTransform();
    float smallest = 10.0f;
    float largest = 0.0f;
    for (long frame = 31; frame <= 30 + 48; ++frame)
    {
        StepTo(frame);
        smallest = std::min(smallest, first.LocalScale().x);
        largest = std::max(largest, first.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.0f + PointDelect::kPulseSpread, 0.02f);
    EXPECT_NEAR(smallest, 1.0f - PointDelect::kPulseSpread, 0.02f);
}
