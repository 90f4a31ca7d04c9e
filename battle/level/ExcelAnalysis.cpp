/*
 * Loads a level's string and turns it into id and amount lists indexed alike, which the map
 * builder reads. Registration comes before the read, and every read first clears the previous
 * result. The flag is raised as the last step, so a missing, empty or unusable string leaves it
 * false with all lists empty. The layout seed is set before any of those exits, because the random
 * board needs it exactly when there is no data.
 */
#include "battle/level/ExcelAnalysis.h"

#include "engine/core/Engine.h"
#include "engine/core/SingleInstance.h"
#include "engine/log/Debug.h"
#include "storage/GameConfig.h"
#include "storage/LevelString.h"
#include "storage/PlayerData.h"

#include <fmt/format.h>

namespace game
{

ExcelAnalysis* ExcelAnalysis::Instance()
{
    return engine::InstanceSlot<ExcelAnalysis>::Peek();
}

void ExcelAnalysis::Awake()
{
    engine::InstanceSlot<ExcelAnalysis>::Current().mHandle = engine::Handle<ExcelAnalysis>(this);
    ReadLevel(PlayerData::Instance().CurrentLevel());
}

// Each step can be undone (xor, adding, multiplying by an odd constant), so two levels of one run
// never share a seed.
std::uint64_t ExcelAnalysis::LayoutSeed(std::uint64_t pRunSeed, int pLevel)
{
    // splitmix64 over the pair: neighbouring levels and seeds land far apart in the generator's state.
    std::uint64_t z =
        pRunSeed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pLevel)) * 0xD1B54A32D192ED03ULL);
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void ExcelAnalysis::ReadLevel(int pLevel)
{
    isHaveDate = false;
    mLevel = pLevel;
    mLayoutSeed = LayoutSeed(engine::Engine::Get().RunSeed(), pLevel);
    TerrainDateArray.clear();
    InstTerrainID.clear();
    InstTerrainID_HP.clear();
    const std::optional<std::string> level = GameConfig::Instance().GetLevelData(pLevel);
    if (!level || level->empty())
    {
        return;
    }
    const LevelCells cells = ParseLevelString(*level);
    TerrainDateArray = cells.mCells;
    if (!cells.mError.empty())
    {
        engine::Debug::LogError("Level {}: {}; the level is laid out at random.", pLevel,
                                engine::Debug::Escaped(cells.mError));
        TerrainDateArray.clear();
        return;
    }
    for (const std::string& warning : cells.mWarnings)
    {
        engine::Debug::LogWarning("Level {}: {}; the cell is plain ground.", pLevel, warning);
    }
    InstTerrainID = cells.mIds;
    InstTerrainID_HP = cells.mAmounts;
    isHaveDate = true;
}

// Each cell gets a trailing separator, so "a" and "b" become "a;b;". Both lists are overwritten
// even when the result is false, while isHaveDate and TerrainDateArray stay as they were.
bool ExcelAnalysis::GetDateID(const std::vector<std::string>& pDate)
{
    std::string joined;
    for (const std::string& cell : pDate)
    {
        joined += cell;
        joined += ';';
    }
    const LevelCells cells = ParseLevelString(joined);
    InstTerrainID = cells.mIds;
    InstTerrainID_HP = cells.mAmounts;
    return cells.mError.empty();
}

} // namespace game
