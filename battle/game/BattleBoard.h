#pragma once
/// BattleBoard: the battle scene's board made ready for a match: the fort labels' panel opened and bound,
/// the map built (art, ring, the level's cells, forts registered and initialised, regions collected).
/// The battle controller runs it when a match starts; the headless level runner uses it too.

#include "battle/map/CampTotals.h"

#include <memory>
#include <string>

namespace game
{

class MatchServices;

class BattleBoard
{
public:
    /// A holder of static steps only; never instantiated.
    BattleBoard() = delete;

    /// Opens the HUD panel (when the scene has one) and binds it to the UI canvas and the main camera,
    /// then builds the map with pServices. False, with one error line, when pServices have no battle map.
    static bool Build(const std::shared_ptr<const MatchServices>& pServices);
    /// The forts and troops of each camp now, as one line: "Blue 2 forts 31 troops, Red 1 fort 12 troops,
    /// Empty 2 forts 16 troops" (camps in the order of the map's forts; "no forts" without a map).
    static std::string DescribeCamps();
};

} // namespace game
