#include "engine/resources/JsonNesting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

using namespace engine;

TEST(JsonNestingTest, GivesTheBracketThatOpensOneLevelTooMany)
{
    EXPECT_EQ(FindExcessNesting("[[1]]", 2), std::nullopt);
    EXPECT_EQ(FindExcessNesting("[[1]]", 1), std::optional<std::size_t>(1));
    EXPECT_EQ(FindExcessNesting(R"({"a": [{"b": 1}]})", 2), std::optional<std::size_t>(7));
    // Levels closed before count no more: siblings are as deep as each other.
    EXPECT_EQ(FindExcessNesting("[[], [], {}]", 2), std::nullopt);
    EXPECT_EQ(FindExcessNesting("", 0), std::nullopt);
    EXPECT_EQ(FindExcessNesting("1", 0), std::nullopt);
    EXPECT_EQ(FindExcessNesting("[", 0), std::optional<std::size_t>(0));
}

TEST(JsonNestingTest, BracketsInStringsDoNotCount)
{
    EXPECT_EQ(FindExcessNesting(R"(["[[[", "{{{"])", 1), std::nullopt);
    // An escaped quote does not end the string, an escaped backslash does not escape the quote after it.
    EXPECT_EQ(FindExcessNesting(R"(["\"[[", 1])", 1), std::nullopt);
    EXPECT_EQ(FindExcessNesting(R"(["\\", [1]])", 1), std::optional<std::size_t>(7));
    // A string left open hides everything after it; the parser rejects such text.
    EXPECT_EQ(FindExcessNesting(R"(["abc [[[)", 1), std::nullopt);
    EXPECT_EQ(FindExcessNesting("[\"\\", 1), std::nullopt);
}

TEST(JsonNestingTest, ClosingBracketsWithoutOpenLevelsAreIgnored)
{
    EXPECT_EQ(FindExcessNesting("]]]}[[", 1), std::optional<std::size_t>(5));
    EXPECT_EQ(FindExcessNesting("]]]}[", 1), std::nullopt);
}

TEST(JsonNestingTest, AMillionLevelsAreFoundAtTheFirstLevelTooMany)
{
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    EXPECT_EQ(FindExcessNesting(deep, 256), std::optional<std::size_t>(256));
    EXPECT_EQ(FindExcessNesting(deep, 1000000), std::nullopt);
}
