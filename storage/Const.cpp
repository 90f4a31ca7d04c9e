/*
 * Builds skin names by putting a fixed prefix before a zero-padded id.
 */
#include "storage/Const.h"

#include <fmt/format.h>

namespace game
{

std::string Const::TwoDigits(int pId)
{
    // The width is a minimum, so nothing is cut off: 0 gives "00" and -5 stays "-5".
    return fmt::format("{:02d}", pId);
}

std::string Const::AdsValue::GetFortName(int pSkinID)
{
    return "Fort_" + TwoDigits(pSkinID);
}

std::string Const::AdsValue::GetSoldierName(int pSkinID)
{
    return "Soldier_" + TwoDigits(pSkinID);
}

std::string Const::AdsValue::GetMonsterName(int pSkinID)
{
    return "Monster_" + TwoDigits(pSkinID);
}

std::string Const::Path::FormatSkin(int pSkinID)
{
    return "Skin" + TwoDigits(pSkinID);
}

} // namespace game
