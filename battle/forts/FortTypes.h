#pragma once
/// The camps, fort kinds and unit kinds of the battle. Their value names are parts of resource paths
/// ("Prefabs/Fort/Infantry/Skin01/Blue"), so the names below are data, not just labels.

#include <string_view>

namespace game
{

/// Owner of a fort: neutral, the player, the AI.
enum class FortCamp
{
    Empty = 0,
    Blue = 1,
    Red = 2,
};

/// Kind of fort; the level builder places Infantry forts only.
enum class FortType
{
    Infantry = 0,
    Tank = 1,
    Tower = 2,
};

/// Kind of unit: an ordinary soldier or a monster.
enum class SoldierType
{
    Infantry = 0,
    Monster = 1,
};

/// "Empty", "Blue" or "Red"; "Empty" for a value outside the enum.
std::string_view CampName(FortCamp pCamp);
/// "Infantry", "Tank" or "Tower"; "Infantry" for a value outside the enum.
std::string_view FortTypeName(FortType pType);

} // namespace game
