#pragma once
/// One row of the terrain table: an id and the terrain data text it names.

#include "storage/tables/DynamicPacket.h"

#include <cstdint>
#include <string>

namespace game
{

/// A row as the file holds it; the manager keeps one per id.
struct GameTerrainsDateCfg
{
    // NOLINTBEGIN(readability-identifier-naming): column names of the designers' exported table.
    /// Row id, unique within the table.
    std::int32_t ID = 0;
    /// Terrain data of the row, UTF-8.
    std::string SceneTerrainsDate;
    // NOLINTEND(readability-identifier-naming)

    /// Reads ID then SceneTerrainsDate from pPacket; false (row unchanged) when either is cut short.
    bool Deserialize(DynamicPacket& pPacket);

    /// Same id and same text.
    bool operator==(const GameTerrainsDateCfg&) const = default;
};

} // namespace game
