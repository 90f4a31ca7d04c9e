#pragma once
/// ExcelAnalysis: the level-data reader of a battle scene. When the scene is created it reads the level
/// string of the player's current level into two parallel lists (cell ids and amounts) for the level
/// builder. A level past the last designed one, or a level string that cannot be used, leaves no data,
/// and the builder lays the board out at random.

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

class ExcelAnalysis : public engine::Component
{
    ENGINE_COMPONENT(ExcelAnalysis)
public:
    // NOLINTBEGIN(readability-identifier-naming): the reader's field names in the game.
    /// A level string was found and parsed.
    bool isHaveDate = false;
    /// The cells of the level string.
    std::vector<std::string> TerrainDateArray;
    /// Field 1 (cell id) of every cell.
    std::vector<int> InstTerrainID;
    /// Field 2 (amount) of every cell.
    std::vector<int> InstTerrainID_HP;
    // NOLINTEND(readability-identifier-naming)
    /// The level whose string was read last (0 before any).
    int mLevel = 0;
    /// Seed of the board when the level is laid out at random: from the level and the run's seed, so
    /// every random level of a run is a board of its own and a seed replays it whatever came before.
    std::uint64_t mLayoutSeed = 0;

    /// The layout seed of level pLevel in a run started with pRunSeed.
    static std::uint64_t LayoutSeed(std::uint64_t pRunSeed, int pLevel);

    /// The reader of the current battle scene, or null.
    static ExcelAnalysis* Instance();

    /// With the scene: registers, then reads the current level's string.
    void Awake() override;
    /// Reads the level string of pLevel (used at creation with the player's current level); an unusable
    /// string gets one error line naming the level and the cell, and leaves no data. A cell with an
    /// unknown id is plain ground, with one warning naming the level and the cell.
    void ReadLevel(int pLevel);
    /// Parses pDate's cells into the two lists; false when the first 15 cells are not all usable.
    bool GetDateID(const std::vector<std::string>& pDate);
};

} // namespace game
