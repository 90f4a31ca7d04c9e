#include "tests/engine/PhysicsTestSupport.h"

#include "engine/random/RandomSource.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using enginetest::Walker;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class PhysicsMotionTest : public enginetest::PhysicsFixture
{
protected:
    /// A static fort at the origin: a radius-1 circle or a 1.5 x 1.5 box.
    Collider* AddFort(bool pBox)
    {
        return pBox ? AddBox("Fort", {0, 0}, {0.75f, 0.75f}, true) : AddCircle("Fort", {0, 0}, 1.0f, true);
    }
    /// Walks a radius-0.25 unit from pStartX along y = pLane by pStep a frame until it is well past the
    /// fort, then removes both; returns what was heard.
    std::vector<std::string> Cross(bool pBox, float pStartX, float pLane, float pStep)
    {
        mLog.clear();
        Collider* fort = AddFort(pBox);
        Collider* unit = AddCircle("Unit", {pStartX, pLane}, 0.25f);
        unit->GetGameObject().AddComponent<Walker>()->mStep = {pStep, 0};
        while (unit->GetTransform().Position().x < 3.0f)
        {
            StepFrames(1);
        }
        StepFrames(1);
        Object::DestroyImmediate(&fort->GetGameObject());
        Object::DestroyImmediate(&unit->GetGameObject());
        return mLog;
    }

    /// Everything a random board (fixed seed) delivers over 240 frames with pBroadPhase, with the overlap
    /// count after each step: units of mixed shapes, sizes, offsets and scales bouncing about, some not
    /// triggers, some switched off and on, and 15 static forts.
    std::vector<std::string> RunRandomBoard(BroadPhase pBroadPhase)
    {
        World().SetBroadPhase(pBroadPhase);
        mLog.clear();
        RandomSource random(42);
        const Vector2 half(6.75f, 11.25f);
        std::vector<Collider*> units;
        for (int i = 0; i < 300; ++i)
        {
            const Vector2 at(random.Range(-half.x, half.x), random.Range(-half.y, half.y));
            const std::string name = fmt::format("U{}", i);
            Collider* unit = random.Value01() < 0.8f
                                 ? AddCircle(name, at, random.Range(0.1f, 0.4f))
                                 : AddBox(name, at, {random.Range(0.1f, 0.4f), random.Range(0.1f, 0.4f)});
            unit->mIsTrigger = random.Value01() < 0.85f;
            if (i % 10 == 0)
            {
                unit->mOffset = {random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f)};
                unit->GetTransform().SetLocalScale({1.5f, 0.5f, 1});
            }
            const float angle = random.Range(0.0f, 6.2831853f);
            auto* walker = unit->GetGameObject().AddComponent<Walker>();
            walker->mStep = random.Range(0.02f, 0.15f) * Vector2(std::cos(angle), std::sin(angle));
            walker->mBounds = half;
            units.push_back(unit);
        }
        // Two strays far off the board make the grid span a huge area for the first 60 frames.
        std::vector<Collider*> strays{AddCircle("FarA", {400, 0}, 0.25f),
                                      AddCircle("FarB", {400.3f, 0}, 0.25f)};
        for (int i = 0; i < 15; ++i)
        {
            const Vector2 at(-4.5f + 4.5f * static_cast<float>(i % 3),
                             -9.0f + 4.5f * static_cast<float>(i / 3));
            const std::string name = fmt::format("S{}", i);
            Collider* fort =
                i % 2 == 0 ? AddCircle(name, at, 1.0f, true) : AddBox(name, at, {0.75f, 0.75f}, true);
            fort->mIsTrigger = i != 7;
        }
        for (int frame = 0; frame < 240; ++frame)
        {
            if (frame == 60)
            {
                for (Collider* stray : strays)
                {
                    stray->SetEnabled(false);
                }
            }
            if (frame % 7 == 0)
            {
                Collider* toggled = units[static_cast<std::size_t>(frame * 13) % units.size()];
                toggled->SetEnabled(!toggled->Enabled());
            }
            StepFrames(1);
            mLog.push_back(fmt::format("step {}: {}", frame, World().OverlapCount()));
        }
        return mLog;
    }
};

TEST_F(PhysicsMotionTest, UnitsWalkingThroughAFortAtGameSpeedsAreSeenOnce)
{
    struct Case
    {
        bool mBox;
        float mLane; // distance of the path from the fort's centre
    };
    // Lanes up to just inside the fort grown by the unit's radius (1.25 for the circle, 1.0 for the box).
    const Case cases[] = {{false, 0.0f}, {false, 0.6f}, {false, 1.2f}, {false, 1.24f},
                          {true, 0.0f},  {true, 0.5f},  {true, 0.9f},  {true, 0.99f}};
    for (const Case& c : cases)
    {
        for (float speed : {3.0f, 6.0f})
        {
            const float step = speed / 60.0f;
            for (int phase = 0; phase < 3; ++phase)
            {
                SCOPED_TRACE(testing::Message() << (c.mBox ? "box" : "circle") << " lane " << c.mLane
                                                << " speed " << speed << " phase " << phase);
                const float start = -3.0f - step * static_cast<float>(phase) / 3.0f;
                EXPECT_THAT(Cross(c.mBox, start, c.mLane, step), ElementsAre("Fort<-Unit", "Unit<-Fort"));
            }
        }
    }
}

TEST_F(PhysicsMotionTest, FastUnitsThroughTheMiddleAreSeenUpToThePathLength)
{
    // Straight through the middle the path inside the grown fort is 2.5 (circle) or 2.0 (box) long:
    // any step shorter than that lands inside at least once, whatever the phase.
    for (bool box : {false, true})
    {
        const float step = box ? 1.9f : 2.4f;
        for (int phase = 0; phase < 10; ++phase)
        {
            SCOPED_TRACE(testing::Message() << (box ? "box" : "circle") << " phase " << phase);
            const float start = -4.0f - step * static_cast<float>(phase) / 10.0f;
            EXPECT_THAT(Cross(box, start, 0.0f, step), ElementsAre("Fort<-Unit", "Unit<-Fort"));
        }
    }
}

TEST_F(PhysicsMotionTest, StepsLongerThanThePathThroughAFortCanMissIt)
{
    // Nothing is swept: at 3.0 a step the unit is tested at x = -4.5, -1.5, 1.5 and 4.5, all outside the
    // radius-1 fort grown to 1.25.
    EXPECT_THAT(Cross(false, -4.5f, 0.0f, 3.0f), IsEmpty());
}

TEST_F(PhysicsMotionTest, GridFindsExactlyWhatAllPairsFindsOnARandomBoard)
{
    const std::vector<std::string> grid = RunRandomBoard(BroadPhase::Grid);
    UseStep(1.0f / 60.0f); // a fresh engine
    const std::vector<std::string> plain = RunRandomBoard(BroadPhase::AllPairs);

    // A board where little happens would prove nothing.
    ASSERT_GT(grid.size(), 240u + 1000u);
    EXPECT_NE(std::find(grid.begin(), grid.end(), "FarA<-FarB"), grid.end());
    ASSERT_EQ(grid.size(), plain.size());
    for (std::size_t i = 0; i < grid.size(); ++i)
    {
        ASSERT_EQ(grid[i], plain[i]) << "first difference at line " << i;
    }
}

} // namespace
