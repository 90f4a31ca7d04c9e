/*
 * Checks the names and asset paths built from numeric ids: ids are padded to two digits before
 * they enter a path, and the path constants are fmt format strings filled in at run time.
 */
#include "storage/Const.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace
{

TEST(Const, SkinNamesPadIdsToTwoDigits)
{
    struct Case
    {
        std::string mGot;
        std::string mExpected;
    };
    // Two is a minimum width: 7 becomes 07, 123 keeps its three digits, and in -1 the sign takes
    // one of the two places.
    const Case cases[] = {
        {Const::AdsValue::GetFortName(7), "Fort_07"},
        {Const::AdsValue::GetFortName(10), "Fort_10"},
        {Const::AdsValue::GetSoldierName(0), "Soldier_00"},
        {Const::AdsValue::GetSoldierName(123), "Soldier_123"},
        {Const::AdsValue::GetMonsterName(12), "Monster_12"},
        {Const::AdsValue::GetMonsterName(-1), "Monster_-1"},
        {Const::Path::FormatSkin(3), "Skin03"},
        {Const::Path::FormatSkin(123), "Skin123"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.mGot, c.mExpected);
    }
}

TEST(Const, ModelPathsTakeTheirFormatArguments)
{
    // fmt::runtime defers the check of the format string to run time, so a path that asks for more
    // arguments than it is given throws here instead of failing to compile.
    EXPECT_EQ(
        fmt::format(fmt::runtime(Const::Path::FortModel), "Infantry", Const::Path::FormatSkin(3), "Blue"),
        "Prefabs/Fort/Infantry/Skin03/Blue");
    EXPECT_EQ(fmt::format(fmt::runtime(Const::Path::SoldierModel), "Infantry", "Skin01", "Red"),
              "Prefabs/Soldier/Infantry/Skin01/Red");
    EXPECT_EQ(fmt::format(fmt::runtime(Const::Path::MonsterModel), "Skin02", "Blue"),
              "Prefabs/Monster/Skin02/Blue");
    EXPECT_EQ(fmt::format(fmt::runtime(Const::Path::MapBattle), Const::TwoDigits(1)),
              "Prefabs/MapBattle/Map01");
    EXPECT_EQ(fmt::format(fmt::runtime(Const::Path::MapIcon), Const::TwoDigits(2)),
              "UIs/UISprites/Icons/MapIcons/Map02");
    EXPECT_EQ(fmt::format(fmt::runtime(Const::Path::FortIcon), Const::TwoDigits(4)),
              "UIs/UISprites/Icons/FortIcons/Fort04");
}

} // namespace
