#include "battle/level/ExcelAnalysis.h"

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

void ExcelAnalysis::ReadLevel(int pLevel)
{
    isHaveDate = false;
    mLevel = pLevel;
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
