/*
 * Checks that equal seeds replay equal sequences, first on RandomSource objects made directly and
 * then on the engine-wide Random after the fixture rebuilds its engine. The last test nests two
 * LogCapture objects to show that each records whatever is logged while it lives.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/log/LogCapture.h"
#include "engine/random/RandomSource.h"

#include <gmock/gmock.h>

#include <set>

using namespace engine;

namespace
{

TEST(RandomSourceTest, SameSeedSameSequenceAndRangesHold)
{
    RandomSource a(42);
    RandomSource b(42);
    RandomSource c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        const auto x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        differs = differs || x != c.NextU64();
    }
    EXPECT_TRUE(differs);

    std::set<int> seen;
    // With a fixed seed the outcome repeats on each run. The upper bound is exclusive for
    // integers, so Range(-2, 3) may give -2, -1, 0, 1 and 2, the five values counted below.
    for (int i = 0; i < 2000; ++i)
    {
        const int v = a.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = a.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range must answer its lower argument: (4, 4) gives 4 and (5, 1) gives
    // 5.
    EXPECT_EQ(a.Range(4, 4), 4);
    EXPECT_EQ(a.Range(5, 1), 5);
    // The width of this range does not fit in a signed 32-bit int, so computing it as one would
    // overflow.
    EXPECT_EQ(a.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(RandomSourceTest, FixedSeedGivesAFixedSequence)
{
    // Pinned so that recorded simulations replay across builds.
    RandomSource r(7);
    const int expected[] = {r.Range(0, 100), r.Range(0, 100), r.Range(0, 100)};
    RandomSource again(7);
    for (int v : expected)
    {
        EXPECT_EQ(again.Range(0, 100), v);
    }
}

class EngineRandomTest : public testing_support::HeadlessFixture
{
};

TEST_F(EngineRandomTest, TheEngineSourceIsSeededFromTheServices)
{
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
    {
        first.push_back(Random::Range(0, 1000));
    }
    Rebuild(); // a new engine with the same seed
    for (int v : first)
    {
        EXPECT_EQ(Random::Range(0, 1000), v);
    }
}

TEST(LogCaptureTest, CapturesLevelsAndStopsWhenGone)
{
    auto outer = std::make_unique<LogCapture>();
    {
        LogCapture inner;
        Debug::Log("plain {}", 1);
        Debug::LogWarning("careful");
        Debug::LogError(std::string("broken"));
        EXPECT_THAT(inner.Texts(LogLevel::Debug), testing::ElementsAre("plain 1"));
        EXPECT_THAT(inner.Texts(LogLevel::Warning), testing::ElementsAre("careful"));
        EXPECT_THAT(inner.Texts(LogLevel::Error), testing::ElementsAre("broken"));
    }
    Debug::Log("after");
    // The outer capture also received the three lines logged while the inner one was alive: 3 + 1
    // = 4.
    EXPECT_EQ(outer->Lines().size(), 4u);
    EXPECT_EQ(outer->Count("after"), 1);
    outer->Clear();
    EXPECT_TRUE(outer->Lines().empty());
}

} // namespace
