/*
 * Checks how a level's text turns into numbers the game can use. The text is split at ';' into
 * cells and each cell at ',' into a label, an id and an amount. One group of tests covers the
 * number syntax alone, another the parallel lists that come out of a good level. The rest separate
 * faults that make a level unusable, which give an error naming the cell, from unknown ids, which
 * give only a warning and a plain cell.
 */
#include "storage/LevelString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace
{

/// Fifteen well-formed cells with ids pFirst, 104, 104, ... and amounts 0 (the first 10).
std::string Level(const std::string& pFirst = "a,103,10")
{
    std::string text = pFirst;
    for (int i = 1; i < kLevelCells; ++i)
    {
        text += ";x,104,0";
    }
    return text;
}

} // namespace

TEST(LevelStringTest, NumbersFollowTheOrdinaryIntegerSyntax)
{
    struct Case
    {
        const char* mText;
        std::optional<int> mValue;
    };
    // Space is dropped at both ends but not between digits, and at most one sign is taken. The
    // largest int is read, while one more, or one below the smallest, gives no value instead of
    // wrapping.
    const Case cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"\t-7\n", -7},
        {"+5", 5},
        {"0", 0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseCellNumber(c.mText), c.mValue) << '"' << c.mText << '"';
    }
}

TEST(LevelStringTest, CellsGiveParallelIdsAndAmounts)
{
    // The first cell splits into five fields; only the second and third are read, so 103 and 12
    // come out and the extra fields do no harm. Its text is kept in mCells with the spaces
    // untouched.
    const LevelCells cells = ParseLevelString(Level("x, 103 ,12, ignored,more"));
    EXPECT_TRUE(cells.mError.empty()) << cells.mError;
    ASSERT_EQ(cells.mIds.size(), 15u);
    ASSERT_EQ(cells.mAmounts.size(), 15u);
    EXPECT_EQ(cells.mIds[0], 103);
    EXPECT_EQ(cells.mAmounts[0], 12);
    EXPECT_EQ(cells.mIds[14], 104);
    EXPECT_EQ(cells.mCells[0], "x, 103 ,12, ignored,more");

    // A trailing ';' changes nothing; cells after the fifteenth are ignored, well formed or not.
    const LevelCells trailing = ParseLevelString(Level() + ";");
    const LevelCells longer = ParseLevelString(Level() + ";y,999,zz;q");
    for (const LevelCells* other : {&trailing, &longer})
    {
        EXPECT_TRUE(other->mError.empty()) << other->mError;
        EXPECT_EQ(other->mIds, ParseLevelString(Level()).mIds);
        EXPECT_EQ(other->mCells.size(), 15u);
    }
}

TEST(LevelStringTest, AnUnusableLevelNamesTheCell)
{
    struct Case
    {
        std::string mText;
        const char* mError;
    };
    // One cell plus thirteen from the loop makes fourteen, so the missing one has index 14.
    std::string fourteen = "a,103,1";
    for (int i = 1; i < 14; ++i)
    {
        fourteen += ";x,104,0";
    }
    // Millions of blank cells must still be reported by the first faulty one, cell 0. A blank cell
    // counts as one field.
    std::string huge(3 * 1024 * 1024, ';');
    const Case cases[] = {
        {fourteen, "cell 14: missing, the level has 14 cell(s) of 15"},
        {fourteen + ";", "cell 14: missing, the level has 14 cell(s) of 15"},
        // Only the last cell may be blank: a blank fifteenth cell before another is read.
        {fourteen + "; \t;", "cell 14: has 1 field(s), needs a label, an id and an amount"},
        {Level("a,103"), "cell 0: has 2 field(s), needs a label, an id and an amount"},
        {Level("a"), "cell 0: has 1 field(s), needs a label, an id and an amount"},
        {Level("a,abc,3"), "cell 0: id \"abc\" is not a whole number"},
        {Level("a,103,many"), "cell 0: amount \"many\" is not a whole number"},
        {Level("a,103,99999999999999999999"),
         "cell 0: amount \"99999999999999999999\" is not a whole number"},
        {"a,103,1;;x,104,0", "cell 1: has 1 field(s), needs a label, an id and an amount"},
        {"", "cell 0: missing, the level has 0 cell(s) of 15"},
        {huge, "cell 0: has 1 field(s), needs a label, an id and an amount"},
        {Level("a,103," + std::string(100, '7')),
         "cell 0: amount \"777777777777777777777777...\" is not a whole number"},
    };
    for (const Case& c : cases)
    {
        // Only the start of the text is printed, or a failure on the huge case would print
        // megabytes.
        EXPECT_EQ(ParseLevelString(c.mText).mError, c.mError) << c.mText.substr(0, 60);
    }
}

TEST(LevelStringTest, ACellWithAnUnknownIdIsPlainGround)
{
    std::string text = "a,103,10;b,105,3;c,101,4;d,0,0";
    for (int i = 4; i < kLevelCells; ++i)
    {
        text += ";x,104,0";
    }
    const LevelCells cells = ParseLevelString(text);
    EXPECT_TRUE(cells.mError.empty()) << cells.mError;
    ASSERT_EQ(cells.mIds.size(), 15u);
    EXPECT_EQ(cells.mIds[0], 103);
    EXPECT_EQ(cells.mIds[1], kPlainCellId);
    EXPECT_EQ(cells.mIds[2], 101);
    EXPECT_EQ(cells.mIds[3], kPlainCellId);
    EXPECT_EQ(cells.mAmounts[1], 3) << "the amount is read as it stands";
    // Warnings come in cell order and leave mError empty, so the level stays usable.
    EXPECT_EQ(cells.mWarnings, (std::vector<std::string>{"cell 1: id 105 is not a known cell id",
                                                         "cell 3: id 0 is not a known cell id"}));
    EXPECT_TRUE(ParseLevelString(Level()).mWarnings.empty());
    // Other faults still make the level unusable.
    EXPECT_EQ(ParseLevelString(Level("a,105")).mError,
              "cell 0: has 2 field(s), needs a label, an id and an amount");
    EXPECT_EQ(ParseLevelString(Level("a,105,x")).mError, "cell 0: amount \"x\" is not a whole number");
}

TEST(LevelStringTest, EveryCellIdOfTheBuilderIsKnown)
{
    for (const int id : {101, 102, 103, 104, 201, 202, 203, 301})
    {
        EXPECT_TRUE(IsKnownCellId(id)) << id;
    }
    // These are the neighbours just outside the runs of known ids, and a known id with its sign
    // turned.
    for (const int id : {100, 105, 200, 204, 300, 302, -101})
    {
        EXPECT_FALSE(IsKnownCellId(id)) << id;
    }
}
