#pragma once
/// GameConfig: the game's tuning numbers and skin catalogues, read from the designer asset
/// Resources/GameConfig.json. A default-constructed GameConfig holds the built-in defaults (the same values
/// the shipped asset has), used when the asset cannot be read.

#include "storage/ConfigBase.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class FieldVisitor;
}

namespace game
{

class GameConfig : public ConfigBase<GameConfig>
{
public:
    /// Asset name and type name.
    static constexpr std::string_view TypeName() { return "GameConfig"; }

    // NOLINTBEGIN(readability-identifier-naming): field names shared with the designer asset.
    /// Whether terrain id 301 places the monster plate (otherwise a normal stamp).
    bool MonsterOut = true;
    /// Match length in seconds.
    int GameTime = 90;
    /// Troop cap of a fort; a full fort shows "Max".
    int MaxTroops = 99;
    /// Coins for a won level.
    int NormalCoinReward = 50;
    /// Total coins for a won level when the coin ad pays out.
    int AdCoinReward = 150;
    /// Chance in percent (0..100) of the bonus-skin offer after a win.
    float SoldierAndFortSkinChance = 30.0f;
    /// Monster-skin progress per win and per speed-up, in percent points.
    int MonsterSkinProgressDelta = 25;
    /// Seconds of play between in-game interstitials.
    int InterstitialCD = 45;
    /// Number of map themes in the cycle.
    int TotalMap = 3;
    /// Soldier skin ids in display order; element 0 is the starting skin.
    std::vector<int> AllSoldierSkin{1, 2, 3, 4, 5, 6};
    /// Fort skin ids, same rules.
    std::vector<int> AllFortSkin{1, 2, 3, 4, 5, 6};
    /// Monster skin ids, same rules; also the order in which monster skins are unlocked.
    std::vector<int> AllMonsterSkin{1, 2, 3, 4, 5, 6};
    // NOLINTEND(readability-identifier-naming)
    /// Resource path of the local level document (a text asset).
    std::string mLevelJson = "LevelData";
    /// The level strings, filled on first use and kept for the rest of the run; none before.
    std::optional<std::vector<std::string>> mLevelList;

    /// (Re)fills mLevelList: from the online parameter "LevelData" when it is set and reads as a level
    /// document, else from the local document. A document that cannot be read gets one error line; a
    /// broken local one leaves no designed levels (every level is then laid out at random).
    void LoadLevelData();
    /// The level string of level plevel (1-based), reading the document on first use; none past the last
    /// level or below 1.
    std::optional<std::string> GetLevelData(int plevel); // NOLINT(readability-identifier-naming)

    /// Describes the asset fields (reading the asset, and any tool that lists them).
    void Visit(engine::FieldVisitor& pVisitor);
    /// Called by ConfigBase with a reader over the asset: reads every field; a field of the wrong type, an
    /// empty skin list or a TotalMap, GameTime or MaxTroops below 1 is an error of pReader and keeps its
    /// built-in value, so every skin list is non-empty and those three are at least 1.
    void Read(StrictJsonReader& pReader);
};

} // namespace game
