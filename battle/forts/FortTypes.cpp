/*
 * Maps enum values to fixed text; the switches have no default, so a value outside the enum drops
 * to the final return instead of yielding nothing.
 */
#include "battle/forts/FortTypes.h"

namespace game
{

std::string_view CampName(FortCamp pCamp)
{
    switch (pCamp)
    {
    case FortCamp::Blue:
        return "Blue";
    case FortCamp::Red:
        return "Red";
    case FortCamp::Empty:
        break;
    }
    return "Empty";
}

std::string_view FortTypeName(FortType pType)
{
    switch (pType)
    {
    case FortType::Tank:
        return "Tank";
    case FortType::Tower:
        return "Tower";
    case FortType::Infantry:
        break;
    }
    return "Infantry";
}

} // namespace game
