/*
 * Checks that First answers true once for each pair of topic and key, and that the record belongs
 * to the engine's state, so a rebuilt engine starts with none.
 */
#include "engine/log/LogOnce.h"
#include "engine/core/Engine.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace
{

using engine::LogOnce;

class LogOnceTest : public testing_support::HeadlessFixture
{
};

TEST_F(LogOnceTest, EachTopicAndKeyIsFirstOnceAndAgainInTheNextEngine)
{
    LogOnce& once = GetEngine().State<LogOnce>();
    EXPECT_TRUE(once.First("spawn", "Prefabs/A"));
    EXPECT_FALSE(once.First("spawn", "Prefabs/A"));
    EXPECT_TRUE(once.First("spawn", "Prefabs/B"));
    EXPECT_TRUE(once.First("load", "Prefabs/A")) << "another topic is another problem";
    EXPECT_FALSE(once.First("spawn", "Prefabs/B"));
    EXPECT_EQ(once.Count(), 3u);

    Rebuild();
    // Fetched again, because Rebuild replaces the engine whose state the earlier reference names.
    LogOnce& next = GetEngine().State<LogOnce>();
    EXPECT_EQ(next.Count(), 0u);
    EXPECT_TRUE(next.First("spawn", "Prefabs/A")) << "every engine reports afresh";
}

} // namespace
