// The shipped level document: every designed level reads without an error or a warning, and each can be
// won and lost (it has a blue and a red fort).

#include "storage/LevelDocument.h"
#include "storage/LevelString.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace game;

TEST(ShippedLevelsTest, EveryDesignedLevelReadsCleanAndHoldsBothCamps)
{
    std::ifstream file(std::string(testing_support::kShippedAssets) + "/Resources/LevelData.json");
    ASSERT_TRUE(file) << "the shipped level document is missing";
    std::stringstream text;
    text << file.rdbuf();
    const LevelDocument document = ParseLevelDocument(text.str());
    ASSERT_EQ(document.mError, "");
    EXPECT_GE(document.mLevels.size(), 40u);
    for (std::size_t i = 0; i < document.mLevels.size(); ++i)
    {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelCells cells = ParseLevelString(document.mLevels[i]);
        EXPECT_EQ(cells.mError, "");
        EXPECT_TRUE(cells.mWarnings.empty());
        int blue = 0;
        int red = 0;
        for (std::size_t k = 0; k < cells.mIds.size() && k < cells.mAmounts.size(); ++k)
        {
            blue += cells.mIds[k] == 103 && cells.mAmounts[k] >= 1 ? 1 : 0;
            red += cells.mIds[k] == 101 && cells.mAmounts[k] >= 1 ? 1 : 0;
        }
        EXPECT_GE(blue, 1);
        EXPECT_GE(red, 1);
    }
}
